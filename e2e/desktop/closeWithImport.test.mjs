// The window closed at once after a recording reached the board of a new
// case, in the native program under Xvfb: dropped on the board, or chosen in
// the recording dialog ("Nagranie"), a 1 s WAV and a 10 MB one. The program
// ends with 0 once the recording is in the case folder, and after a new start
// its record, its file byte for byte and its card are all there, with no
// stray file beside them. Should the wait run out on a busy machine, the
// window asks "Nie zapisano wszystkich zmian" first; the test then waits.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { clickClose, startHost, waitFor } from '../channel/hostSession.mjs';
import { chooseRecording, endAfterClose, showBoardAfterStart, startClosingDisplay, startOnNewCase } from './nativeCase.mjs';

let display;
const hosts = new Set();
const homes = new Set();

before(async () => {
  display = await startClosingDisplay();
});

after(async () => {
  for (const host of hosts) await host.stop({ keepHome: true });
  for (const home of homes) rmSync(home, { recursive: true, force: true });
  display?.stop();
});

/** A 16-bit PCM WAV of a 440 Hz tone: `seconds` long, in `channels` channels at 44100 Hz. */
function wavBytes(seconds, channels) {
  const rate = 44100;
  const frames = Math.round(seconds * rate);
  const size = frames * channels * 2;
  const bytes = Buffer.alloc(44 + size);
  bytes.write('RIFF', 0, 'ascii');
  bytes.writeUInt32LE(36 + size, 4);
  bytes.write('WAVEfmt ', 8, 'ascii');
  bytes.writeUInt32LE(16, 16);
  bytes.writeUInt16LE(1, 20);
  bytes.writeUInt16LE(channels, 22);
  bytes.writeUInt32LE(rate, 24);
  bytes.writeUInt32LE(rate * channels * 2, 28);
  bytes.writeUInt16LE(channels * 2, 32);
  bytes.writeUInt16LE(16, 34);
  bytes.write('data', 36, 'ascii');
  bytes.writeUInt32LE(size, 40);
  for (let frame = 0; frame < frames; frame += 1) {
    const value = Math.round(8000 * Math.sin((2 * Math.PI * 440 * frame) / rate));
    for (let channel = 0; channel < channels; channel += 1) bytes.writeInt16LE(value, 44 + (frame * channels + channel) * 2);
  }
  return bytes;
}

const SOURCES = {
  small: { label: 'a 1 s WAV', name: 'krotkie.wav', seconds: 1, bytes: () => wavBytes(1, 1) },
  // 60 s of stereo: 10.1 MiB, stored in two slices.
  large: { label: 'a 10 MB WAV', name: 'przesluchanie.wav', seconds: 60, bytes: () => wavBytes(60, 2) },
};

/** Hands the file's bytes to the page in parts, kept as `window.__dropBytes` for the drop. */
async function bytesIntoPage(host, bytes) {
  await host.run('window.__dropBytes = [];');
  const part = 3 * 1024 * 1024;
  for (let at = 0; at < bytes.length; at += part) {
    await host.run(
      'window.__dropBytes.push(Uint8Array.from(atob(arguments[0]), (c) => c.charCodeAt(0)));',
      bytes.subarray(at, at + part).toString('base64'),
    );
  }
}

/** Drops the file held by the page in the middle of the board, as a file dragged from a file manager arrives. */
function dropOnBoard(host, name) {
  return host.run(
    `const file = new File(window.__dropBytes, arguments[0], { type: 'audio/wav' });
     delete window.__dropBytes;
     const target = document.querySelector('[data-testid="board-canvas"]');
     const box = target.getBoundingClientRect();
     const data = new DataTransfer();
     data.items.add(file);
     const init = { dataTransfer: data, clientX: box.x + box.width / 2, clientY: box.y + box.height / 2, bubbles: true, cancelable: true };
     target.dispatchEvent(new DragEvent('dragover', init));
     return target.dispatchEvent(new DragEvent('drop', init)) === false;`,
    name,
  );
}

/** The only case folder under the root: its path and what it holds. */
function caseFolder(root) {
  const cases = readdirSync(join(root, 'quovra'));
  assert.equal(cases.length, 1, `case folders: ${cases}`);
  return join(root, 'quovra', cases[0]);
}

/** Checks the case folder after the close: the recording's record, its bytes and its card, and nothing else in "nagrania". */
function checkFolder(root, source, bytes) {
  const folder = caseFolder(root);
  const recordings = join(folder, 'nagrania');
  assert.ok(existsSync(recordings), 'no folder "nagrania" in the case folder');
  const entries = readdirSync(recordings).sort();
  assert.equal(entries.length, 2, `"nagrania" holds ${entries.join(', ')}`);
  const recordFile = entries.find((entry) => entry.endsWith('.json'));
  assert.ok(recordFile, `no record among ${entries.join(', ')}`);
  const stem = recordFile.slice(0, -'.json'.length);
  assert.deepEqual(entries, [`${stem}.json`, `${stem}.wav`]);
  const record = JSON.parse(readFileSync(join(recordings, recordFile), 'utf8'));
  assert.deepEqual([record.name, record.kind, record.mime, record.size], [source.name, 'audio', 'audio/wav', bytes.length]);
  assert.ok(Math.abs(record.duration - source.seconds) < 0.5, `duration ${record.duration}`);
  assert.ok(readFileSync(join(recordings, `${stem}.wav`)).equals(bytes), 'the stored file differs from the source');
  const boards = readdirSync(join(folder, 'tablice')).filter((entry) => entry.endsWith('.json'));
  assert.equal(boards.length, 1, `boards: ${boards}`);
  const board = JSON.parse(readFileSync(join(folder, 'tablice', boards[0]), 'utf8'));
  const cards = board.elements.filter((element) => element.kind === 'recording');
  assert.deepEqual(cards.map((card) => [card.mediaId, card.title]), [[record.id, source.name.replace(/\.wav$/, '')]]);
  return { card: cards[0], board };
}

/** Starts the program again on the same home and finds the card on its board, with the recording's length and size. */
async function checkAfterRestart(home, board, card) {
  const host = await startHost(display.display, { home });
  hosts.add(host);
  await showBoardAfterStart(host, board.name);
  const meta = await waitFor(
    () =>
      host.run(
        `const node = window.Konva?.stages.map((stage) => stage.findOne('#' + arguments[0])).find(Boolean);
         return node ? node.findOne('.recording-meta')?.text() ?? '' : null;`,
        card.id,
      ),
    'the recording card after the new start',
  );
  assert.match(meta, /^\d+:\d\d · /, `the card reads "${meta}"`);
  await host.stop({ keepHome: true });
  hosts.delete(host);
  return meta;
}

const ROADS = {
  /** Dropped on the board. */
  async drop(host, path) {
    const bytes = readFileSync(path);
    await bytesIntoPage(host, bytes);
    assert.equal(await dropOnBoard(host, path.split('/').at(-1)), true, 'the board did not take the drop');
  },
  /** Chosen in the recording dialog of the toolbox's "Nagranie". */
  async chooser(host, path) {
    await chooseRecording(host, path);
  },
};

for (const road of Object.keys(ROADS)) {
  for (const size of Object.keys(SOURCES)) {
    const source = SOURCES[size];
    test(`${source.label} ${road === 'drop' ? 'dropped on' : 'chosen for'} the board of a new case, the window closed at once: all there after a new start`, async () => {
      const bytes = source.bytes();
      let sourcePath;
      const { host, root } = await startOnNewCase(display.display, {
        prepareHome(home) {
          mkdirSync(join(home, 'nagrane'));
          sourcePath = join(home, 'nagrane', source.name);
          writeFileSync(sourcePath, bytes);
        },
      });
      hosts.add(host);
      homes.add(host.home);
      await ROADS[road](host, sourcePath);
      assert.ok(clickClose(display.display), 'no window to close');
      const asked = await endAfterClose(host);
      await host.stop({ keepHome: true });
      hosts.delete(host);
      const { card, board } = checkFolder(root, source, bytes);
      const meta = await checkAfterRestart(host.home, board, card);
      console.log(`${road} ${size}: ${asked ? 'asked first' : 'closed without asking'}; the card reads "${meta}"`);
    });
  }
}
