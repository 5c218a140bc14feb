// Recordings through the page's own import, in Chromium on the application
// root: files made here by GStreamer (a 3 s and a 0.5 s VP9 video, an Opus
// voice, a damaged file typed as WebM) chosen in the recording dialog or
// dropped on the board become cascaded cards; each is stored with what could
// be read of it, a video with a poster frame; a file over 50 MiB asks first.
// Screenshots of the dialog in both themes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { closeSync, mkdtempSync, openSync, readFileSync, rmSync, ftruncateSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { screenshotDir } from '../support/screenshots.mjs';
import { activeBoard, canvasToPage, seedBoard, startBoardHarness } from './boardHarness.mjs';
import { outsideProgram } from '../support/programs.mjs';

const screenDir = screenshotDir('board');

let harness;
let folder;
const files = {};

function gst(pipeline) {
  execFileSync(outsideProgram('gst-launch-1.0'), ['-q', ...pipeline], { stdio: 'ignore' });
}

/**
 * A VP9 WebM of `frames` frames at 10 per second, a test picture of many
 * colours, at the encoder's fastest setting (its default spends some 25 s of a
 * core on the 1600 × 900 one).
 */
function makeVideo(name, frames, width, height) {
  const path = join(folder, name);
  gst(['videotestsrc', `num-buffers=${frames}`, 'pattern=smpte', '!',
    `video/x-raw,width=${width},height=${height},framerate=10/1`, '!', 'vp9enc', 'deadline=1', 'cpu-used=8', '!',
    'webmmux', '!', 'filesink', `location=${path}`]);
  return path;
}

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'morvenna-recordings-'));
  files.long = makeVideo('przesluchanie.webm', 30, 1600, 900);
  files.short = makeVideo('migawka.webm', 5, 320, 240);
  files.voice = join(folder, 'rozmowa.opus');
  gst(['audiotestsrc', 'num-buffers=100', '!', 'audioconvert', '!', 'audioresample', '!', 'opusenc', '!', 'oggmux', '!',
    'filesink', `location=${files.voice}`]);
  files.damaged = join(folder, 'zepsuty.webm');
  writeFileSync(files.damaged, Buffer.from(Array.from({ length: 4096 }, (_, i) => (i * 7919) % 251)));
  // One byte over 50 MiB, without holding the bytes: a sparse file.
  files.large = join(folder, 'duze.webm');
  const large = openSync(files.large, 'w');
  ftruncateSync(large, 52428801);
  closeSync(large);
  harness = await startBoardHarness();
});

after(async () => {
  await harness?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

const withPage = (options, run) => harness.withPage(options, run);

/** An empty board on the page's own imports. */
async function emptyBoard(page) {
  await seedBoard(page, []);
  await page.evaluate(() => window.__boardHarness.setBoardMediaImport(null));
}

async function openDialog(page) {
  await page.getByRole('toolbar', { name: 'Przybornik' }).getByRole('button', { name: 'Nagranie', exact: true }).click();
  return page.getByRole('dialog', { name: 'Nagranie' });
}

/** The recording cards of the active board once there are `count`. */
async function recordingCards(page, count) {
  const handle = await page.waitForFunction((n) => {
    const state = window.__boardHarness.workspaceStore.getState();
    const cards = state.boards[state.activeBoardId].elements.filter((element) => element.kind === 'recording');
    return cards.length === n ? cards : null;
  }, count);
  return handle.jsonValue();
}

/** The stored recordings by name, without bytes, and what their posters show. */
function storedRecordings(page) {
  return page.evaluate(async () => {
    const db = await new Promise((resolve, reject) => {
      const request = indexedDB.open('quovrant');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    const all = (table) =>
      new Promise((resolve, reject) => {
        const request = db.transaction(table).objectStore(table).getAll();
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
    const [media, images] = [await all('media'), await all('images')];
    db.close();
    const result = {};
    for (const { blob: _blob, ...record } of media) {
      const image = images.find((candidate) => candidate.id === record.posterImageId);
      let poster = null;
      if (image) {
        const bitmap = await createImageBitmap(image.blob);
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext('2d');
        context.drawImage(bitmap, 0, 0);
        const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
        const colours = new Set();
        for (let i = 0; i < pixels.length; i += 4 * 97) colours.add(pixels[i] >> 4 << 8 | pixels[i + 1] >> 4 << 4 | pixels[i + 2] >> 4);
        poster = { name: image.name, mime: image.mime, width: image.width, height: image.height,
          drawn: [bitmap.width, bitmap.height], colours: colours.size };
      }
      result[record.name] = { ...record, poster };
    }
    return result;
  });
}

const near = (actual, expected, tolerance, what) =>
  assert.ok(Math.abs(actual - expected) <= tolerance, `${what}: ${actual} is not within ${tolerance} of ${expected}`);

describe('recordings chosen in the dialog', () => {
  it('are stored with what could be read and cascade from the view centre', async () => {
    await withPage({}, async (page) => {
      await emptyBoard(page);
      const stage = await page.locator('[data-testid="board-canvas"]').boundingBox();
      const dialog = await openDialog(page);
      await dialog.getByTestId('recording-input').setInputFiles([files.long, files.short, files.voice, files.damaged]);
      await dialog.waitFor({ state: 'detached' });
      const cards = await recordingCards(page, 4);
      // The first centred on the view's centre, each next 30 further on both axes.
      const centre = { x: stage.width / 2, y: stage.height / 2 };
      assert.deepEqual(
        cards.map((card) => [card.title, card.x + card.width / 2, card.y + card.height / 2, card.height]),
        [
          ['przesluchanie', centre.x, centre.y, 240],
          ['migawka', centre.x + 30, centre.y + 30, 240],
          ['rozmowa', centre.x + 60, centre.y + 60, 120],
          ['zepsuty', centre.x + 90, centre.y + 90, 240],
        ],
      );

      const stored = await storedRecordings(page);
      const long = stored['przesluchanie.webm'];
      assert.deepEqual([long.kind, long.mime, long.width, long.height], ['video', 'video/webm', 1600, 900]);
      near(long.duration, 3, 0.15, 'the long video');
      assert.deepEqual([long.poster.name, long.poster.mime, long.poster.width, long.poster.height], ['przesluchanie.jpg', 'image/jpeg', 1280, 720]);
      assert.deepEqual(long.poster.drawn, [1280, 720]);
      assert.ok(long.poster.colours > 4, `the poster shows ${long.poster.colours} colours`);

      const short = stored['migawka.webm'];
      near(short.duration, 0.5, 0.15, 'the short video');
      assert.deepEqual([short.width, short.height, short.poster?.drawn], [320, 240, [320, 240]]);
      assert.ok(short.poster.colours > 4, `the short poster shows ${short.poster.colours} colours`);

      const voice = stored['rozmowa.opus'];
      assert.deepEqual([voice.kind, voice.mime, voice.posterImageId, 'width' in voice], ['audio', 'audio/ogg', null, false]);
      near(voice.duration, 2, 0.2, 'the voice');

      const damaged = stored['zepsuty.webm'];
      assert.deepEqual([damaged.kind, damaged.duration, damaged.posterImageId, 'width' in damaged], ['video', 0, null, false]);
      assert.deepEqual(cards.map((card) => card.mediaId).sort(), Object.values(stored).map((record) => record.id).sort());
    });
  });

  it('asks about a file over 50 MiB and stores nothing when declined', async () => {
    await withPage({}, async (page) => {
      await emptyBoard(page);
      const dialog = await openDialog(page);
      await dialog.getByTestId('recording-input').setInputFiles(files.large);
      const prompt = page.getByRole('alertdialog', { name: 'Duże nagranie (50 MB)' });
      await prompt.waitFor();
      assert.deepEqual(await prompt.getByRole('button').allTextContents(), ['Dodaj mimo to', 'Anuluj']);
      // Escape answers "Anuluj".
      await page.keyboard.press('Escape');
      await prompt.waitFor({ state: 'detached' });
      assert.deepEqual(await storedRecordings(page), {});
      assert.deepEqual((await activeBoard(page)).elements, []);
      assert.equal(await page.locator('.toast').count(), 0);
    });
  });
});

describe('recordings dropped on the board', () => {
  it('cascade from the drop point', async () => {
    await withPage({}, async (page) => {
      await emptyBoard(page);
      const dropped = [files.short, files.voice].map((path) => ({
        name: path.split('/').at(-1),
        type: path.endsWith('.opus') ? 'audio/ogg' : 'video/webm',
        base64: readFileSync(path).toString('base64'),
      }));
      const at = await canvasToPage(page, { x: 200, y: 150 });
      await page.evaluate(
        ({ dropped, x, y }) => {
          const data = new DataTransfer();
          for (const file of dropped) {
            const bytes = Uint8Array.from(atob(file.base64), (c) => c.charCodeAt(0));
            data.items.add(new File([bytes], file.name, { type: file.type }));
          }
          const target = document.querySelector('[data-testid="board-canvas"]');
          const init = { dataTransfer: data, clientX: x, clientY: y, bubbles: true, cancelable: true };
          target.dispatchEvent(new DragEvent('dragover', init));
          target.dispatchEvent(new DragEvent('drop', init));
        },
        { dropped, ...at },
      );
      const cards = await recordingCards(page, 2);
      assert.deepEqual(cards.map((card) => [card.title, card.x, card.y]), [
        ['migawka', 200, 150],
        ['rozmowa', 230, 180],
      ]);
    });
  });
});

describe('the recording dialog', () => {
  for (const theme of ['pd', 'crime']) {
    it(`shows its choices and the link error in the ${theme} theme`, async () => {
      await withPage({ theme }, async (page) => {
        await emptyBoard(page);
        const dialog = await openDialog(page);
        await page.screenshot({ path: join(screenDir, `recording-dialog-${theme}.png`) });
        const field = dialog.getByLabel('Wklej link');
        await field.fill('abc');
        await dialog.getByRole('button', { name: 'Dodaj' }).click();
        await dialog.getByRole('alert').waitFor();
        await page.screenshot({ path: join(screenDir, `recording-dialog-error-${theme}.png`) });
        await field.fill('https://youtu.be/abc123');
        assert.equal(await dialog.getByRole('alert').count(), 0);
        await dialog.getByRole('button', { name: 'Dodaj' }).click();
        await dialog.waitFor({ state: 'detached' });
        const [card] = await recordingCards(page, 1);
        assert.deepEqual([card.url, card.title, card.width, card.height], ['https://youtu.be/abc123', 'YouTube abc123', 320, 120]);
      });
    });
  }
});
