// The window closed while a case archive comes in, in the native program
// under Xvfb: an archive of the case "Przesłuchanie" whose board shows a
// photo and a 640 MB recording, chosen with "Importuj…" on the board of
// another case; the window is closed while the recording is being written
// and the question "Nie zapisano wszystkich zmian" answered "Zamknąć mimo
// to". The case comes in whole or leaves no trace: no case folder, record or
// file of it, and a new start shows only the case that was there before,
// with nothing damaged.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createHash, randomFillSync } from 'node:crypto';
import { createReadStream, existsSync, mkdirSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { clickClose, startHost, waitFor } from '../channel/hostSession.mjs';
import { archiveManifest } from '../support/archiveManifest.mjs';
import { writeStoredZip } from '../support/storedZip.mjs';
import { solidPng } from '../support/tilePictures.mjs';
import { endAfterClose, startClosingDisplay, startOnNewCase } from './nativeCase.mjs';

let display;
let host;

before(async () => {
  display = await startClosingDisplay();
});

after(async () => {
  await host?.stop();
  display?.stop();
});

// Long enough to write that the window's wait for it runs out and it asks.
const RECORDING_BYTES = 640 * 1024 * 1024;
const CHUNK_BYTES = 16 * 1024 * 1024;
const IMPORTED = 'Przesłuchanie';

/**
 * A case archive of "Przesłuchanie": one board with a photo card and a
 * recording card, the recording `RECORDING_BYTES` of noise. Answers the
 * recording's SHA-256.
 */
function makeArchive(path) {
  const photo = { id: 'foto', kind: 'photo', x: 0, y: 0, width: 160, height: 160, rotation: 0, z: 1, imageId: 'zdjecie', caption: '' };
  const card = { id: 'karta', kind: 'recording', x: 200, y: 0, width: 320, height: 240, rotation: 0, z: 2, mediaId: 'nagranie', title: 'Kamera', moments: [] };
  const manifest = archiveManifest({
    cases: [{ id: 'sprawa', name: IMPORTED, description: '', status: 'active', createdAt: 1, updatedAt: 2 }],
    boards: [{ id: 'tablica', caseId: 'sprawa', parentBoardId: null, name: 'Tablica', elements: [photo, card], viewport: { x: 0, y: 0, scale: 1 }, createdAt: 1, updatedAt: 2 }],
    images: [{ id: 'zdjecie', caseId: 'sprawa', mime: 'image/png', width: 16, height: 16, name: 'zdjecie.png', file: 'images/zdjecie.png' }],
    media: [{ id: 'nagranie', caseId: 'sprawa', kind: 'video', mime: 'video/mp4', name: 'kamera.mp4', size: RECORDING_BYTES, duration: 3, width: 320, height: 240, posterImageId: null, createdAt: 5, file: 'media/nagranie.mp4' }],
  });
  const digest = createHash('sha256');
  function* noise() {
    for (let left = RECORDING_BYTES; left > 0; left -= CHUNK_BYTES) {
      const chunk = randomFillSync(Buffer.allocUnsafe(Math.min(CHUNK_BYTES, left)));
      digest.update(chunk);
      yield chunk;
    }
  }
  writeStoredZip(path, [
    { name: 'media/nagranie.mp4', size: RECORDING_BYTES, chunks: noise },
    { name: 'images/zdjecie.png', bytes: solidPng(16, [200, 40, 40]) },
    { name: 'manifest.json', bytes: Buffer.from(JSON.stringify(manifest)) },
  ]);
  return digest.digest('hex');
}

/** The SHA-256 of the file, read in parts. */
async function fileDigest(path) {
  const digest = createHash('sha256');
  for await (const chunk of createReadStream(path)) digest.update(chunk);
  return digest.digest('hex');
}

/** The case folders under the root, each with the name its record gives. */
function caseFolders(root) {
  const cases = join(root, 'quovra');
  if (!existsSync(cases)) return [];
  return readdirSync(cases).map((dir) => {
    const record = join(cases, dir, 'quovra.json');
    return { dir: join(cases, dir), name: existsSync(record) ? JSON.parse(readFileSync(record, 'utf8')).name : null };
  });
}

/** The files of the imported case's "nagrania" so far, finished or not. */
function recordingFiles(root) {
  for (const folder of caseFolders(root)) {
    const recordings = join(folder.dir, 'nagrania');
    if (folder.name === IMPORTED && existsSync(recordings)) return readdirSync(recordings);
  }
  return [];
}

test('a case archive given up while its recording is written leaves no trace of the case, or comes in whole', async () => {
  let archive;
  let recording;
  const started = await startOnNewCase(display.display, {
    prepareHome(home) {
      mkdirSync(join(home, 'kopie'));
      archive = join(home, 'kopie', 'przesluchanie.zip');
      recording = makeArchive(archive);
    },
  });
  host = started.host;
  const { root } = started;
  await host.sendKeys('[data-testid="import-input"]', archive);
  // The recording's file is on its way: the records are in, the bytes not yet all.
  await waitFor(() => recordingFiles(root).length > 0, 'the recording being written', 180000);
  assert.ok(clickClose(display.display), 'no window to close');
  const asked = await endAfterClose(host, { giveUp: true });
  await host.stop({ keepHome: true });

  const imported = caseFolders(root).filter((folder) => folder.name !== 'Nagrania');
  if (imported.length > 0) {
    // Not given up after all: the whole case is there, the recording byte for byte.
    assert.equal(asked, false, `asked, given up, yet left ${imported.map((folder) => folder.dir).join(', ')}`);
    const files = readdirSync(join(imported[0].dir, 'nagrania'));
    const stored = files.find((name) => name.endsWith('.mp4'));
    assert.ok(stored, `"nagrania" holds ${files.join(', ')}`);
    assert.equal(await fileDigest(join(imported[0].dir, 'nagrania', stored)), recording, 'the stored recording differs from the archive’s');
  }

  const again = await startHost(display.display, { home: host.home });
  host = again;
  await waitFor(() => again.run('return !!document.querySelector(".app-shell .icon-rail");'), 'the application');
  if (!(await again.run('return !!document.querySelector(".cases-drawer");'))) await again.click('.icon-rail [data-drawer="cases"]');
  const names = await waitFor(async () => {
    const shown = await again.run('return [...document.querySelectorAll(".cases-drawer .case-row .name")].map((node) => node.textContent.trim());');
    return shown.length > 0 && shown;
  }, 'the cases drawer');
  assert.deepEqual(names.sort(), (imported.length > 0 ? [IMPORTED, 'Nagrania'] : ['Nagrania']).sort(), 'the cases after the new start');
  const damage = (await again.run('return [...document.querySelectorAll(".toast > span")].map((span) => span.textContent);')).filter((text) =>
    text.startsWith('Pominięto uszkodzone pliki'),
  );
  assert.deepEqual(damage, [], 'the new start reported damage');
  assert.ok(!existsSync(join(root, '_uszkodzone')) || readdirSync(join(root, '_uszkodzone')).length === 0, 'files were moved to "_uszkodzone"');
  await again.stop();
  host = null;
  rmSync(again.home, { recursive: true, force: true });
  console.log(asked ? 'asked and given up: no trace left' : 'closed without asking: the case came in whole');
});
