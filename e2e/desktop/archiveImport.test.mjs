// The archive import in the native program under Xvfb, on an empty storage
// folder: the start screen's "Importuj kopię…" opens the archive chooser, the
// test answers the chooser with an archive of one case whose board plays a
// recording and shows 80 photos (WebDriver hands the file over as the user
// would pick it); the photos land in the case folder's "zdjecia" and the
// recording in its "nagrania", and plays from there.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, readFileSync, realpathSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { strToU8, zipSync } from 'fflate';
import { SCRIPT_DEADLINE_MS, program, startDisplay, startHost, waitFor } from '../channel/hostSession.mjs';
import { archiveManifest } from '../support/archiveManifest.mjs';
import { writeGrantedFolder } from '../support/grantedFolder.mjs';
import { screenshotDir } from '../support/screenshots.mjs';
import { clickText, recordToasts, toastsSeen } from './nativeCase.mjs';
import { outsideProgram } from '../support/programs.mjs';

const screenDir = screenshotDir('desktop');

let display;
let host;
let root;
let archive;
let source;

/** A video-only H.264 MP4 of a test picture, 3 s long. */
function makeMp4(path) {
  execFileSync(outsideProgram('gst-launch-1.0'), ['-q', 'videotestsrc', 'num-buffers=30', 'pattern=smpte', '!',
    'video/x-raw,width=320,height=240,framerate=10/1,format=I420', '!', 'openh264enc', 'bitrate=1000000', '!',
    'h264parse', '!', 'video/x-h264,stream-format=avc,alignment=au', '!', 'mp4mux', '!', 'filesink', `location=${path}`],
  { stdio: 'ignore' });
  return path;
}

/** The photos of the archive, each with bytes of its own, written in the import's one transaction. */
const PHOTOS = 80;
const photoBytes = (n) => Uint8Array.from({ length: 4096 + n }, (_, i) => (i * 31 + n * 7) & 0xff);

/** An archive of the case "Przesłuchanie" whose board holds a card of the recording at `video` and the photos' cards. */
function makeArchive(path, video) {
  const bytes = readFileSync(video);
  const card = { id: 'karta', kind: 'recording', x: 0, y: 0, width: 320, height: 240, rotation: 0, z: 1, mediaId: 'nagranie', title: 'Kamera', moments: [] };
  const photoIds = Array.from({ length: PHOTOS }, (_, n) => `zdjecie-${n}`);
  const photoCards = photoIds.map((imageId, n) => ({ id: `foto-${n}`, kind: 'photo', x: 400 + n * 10, y: 0, width: 160, height: 120, rotation: 0, z: 2 + n, imageId, caption: '' }));
  const images = photoIds.map((id) => ({ id, caseId: 'sprawa', mime: 'image/png', width: 16, height: 16, name: `${id}.png`, file: `images/${id}.png` }));
  const photoEntries = Object.fromEntries(photoIds.map((id, n) => [`images/${id}.png`, [photoBytes(n), { level: 0 }]]));
  const manifest = archiveManifest({
    cases: [{ id: 'sprawa', name: 'Przesłuchanie', description: '', status: 'active', createdAt: 1, updatedAt: 2 }],
    boards: [{ id: 'tablica', caseId: 'sprawa', parentBoardId: null, name: 'Tablica', elements: [card, ...photoCards], viewport: { x: 0, y: 0, scale: 1 }, createdAt: 1, updatedAt: 2 }],
    images,
    media: [{ id: 'nagranie', caseId: 'sprawa', kind: 'video', mime: 'video/mp4', name: 'kamera.mp4', size: bytes.length, duration: 3, width: 320, height: 240, posterImageId: null, createdAt: 5, file: 'media/nagranie.mp4' }],
  });
  writeFileSync(path, zipSync({ 'media/nagranie.mp4': [bytes, { level: 0 }], ...photoEntries, 'manifest.json': strToU8(JSON.stringify(manifest)) }));
  return path;
}

before(async () => {
  assert.ok(existsSync(program), `${program} is missing: build the host first`);
  display = await startDisplay();
  host = await startHost(display.display, {
    prepareHome(home) {
      root = join(realpathSync(home), 'Morvenna');
      mkdirSync(root);
      writeGrantedFolder(home, root, { root });
      const made = join(realpathSync(home), 'kopie');
      mkdirSync(made);
      source = makeMp4(join(made, 'kamera.mp4'));
      archive = makeArchive(join(made, 'kopia.zip'), source);
    },
  });
  await waitFor(() => host.run('return !!document.querySelector(".welcome-actions");'), 'the welcome screen');
  await recordToasts(host);
});

after(async () => {
  await host?.stop();
  display?.stop();
});

/** The case's folder in the storage folder, or null before it is written. */
function caseFolder() {
  const cases = join(root, 'quovra');
  if (!existsSync(cases)) return null;
  const [caseDir] = readdirSync(cases);
  return caseDir === undefined ? null : join(cases, caseDir);
}

/** The recording file in the case folder's "nagrania", or null. */
function storedRecording() {
  const cases = join(root, 'quovra');
  if (!existsSync(cases)) return null;
  for (const caseDir of readdirSync(cases)) {
    const recordings = join(cases, caseDir, 'nagrania');
    if (!existsSync(recordings)) continue;
    const file = readdirSync(recordings).find((entry) => entry.endsWith('.mp4'));
    if (file) return join(recordings, file);
  }
  return null;
}

// The page gives up a little before the driver does, so a hang reads as the page's own answer.
const PAGE_DEADLINE_MS = SCRIPT_DEADLINE_MS - 10000;

/** Plays the file at `path` from the host's local-file address until it has played a while. */
function play(path) {
  return host.runAsync(
    `const [path, deadline, done] = arguments;
     const video = document.createElement('video');
     video.muted = true;
     const fail = (what) => { video.remove(); done({ error: what }); };
     video.addEventListener('error', () => fail('media error ' + (video.error && video.error.code)));
     const timer = setTimeout(() => fail('timed out at ' + video.currentTime), deadline);
     video.addEventListener('timeupdate', () => {
       if (video.currentTime <= 0) return;
       clearTimeout(timer);
       const answer = { duration: video.duration, playedTo: video.currentTime };
       video.remove();
       done(answer);
     });
     video.src = window.__MORVENNA_IPC__.convertFileSrc(path);
     document.body.appendChild(video);
     video.play().catch((failure) => fail('play refused: ' + failure));`,
    path,
    PAGE_DEADLINE_MS,
  );
}

/** The whole X screen, the window as the user sees it, once the page has painted. */
async function screenshot(name) {
  await host.runAsync('const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() => done(true), 300)));');
  execFileSync(outsideProgram('import'), ['-display', display.display, '-window', 'root', join(screenDir, name)]);
}

test('"Importuj kopię…" of an empty folder imports a case whose photos land in "zdjecia" and whose recording lands in "nagrania" and plays', async () => {
  await screenshot('archive-import-welcome.png');
  await host.run(`
    window.__pickerOpened = 0;
    document.querySelector('[data-testid="import-input"]').addEventListener('click', () => { window.__pickerOpened += 1; });`);
  await clickText(host, '.welcome-actions button', 'Importuj kopię…');
  assert.equal(await host.run('return window.__pickerOpened;'), 1);
  // The chooser the button opened, answered with the archive.
  await host.sendKeys('[data-testid="import-input"]', archive);

  const texts = await waitFor(async () => {
    const seen = await toastsSeen(host);
    return seen.includes('Zaimportowano.') && seen;
  }, 'the import to end', 120000);
  assert.deepEqual(texts, ['Zaimportowano.']);
  await screenshot('archive-import-done.png');
  assert.deepEqual(await host.run('return [...document.querySelectorAll(".toast-error")].map((toast) => toast.textContent);'), []);

  const photos = await waitFor(() => {
    const folder = caseFolder();
    const dir = folder && join(folder, 'zdjecia');
    return dir && existsSync(dir) && readdirSync(dir).filter((name) => name.endsWith('.png')).length === PHOTOS && dir;
  }, 'the photos in the case folder', 120000);
  for (let n = 0; n < PHOTOS; n += 1) assert.deepEqual(readFileSync(join(photos, `zdjecie-${n}.png`)), Buffer.from(photoBytes(n)), `zdjecie-${n}`);

  const stored = await waitFor(() => storedRecording(), 'the recording in the case folder', 120000);
  assert.deepEqual(readFileSync(stored), readFileSync(source));
  const played = await play(stored);
  assert.equal(played.error, undefined, JSON.stringify(played));
  assert.ok(Math.abs(played.duration - 3) < 0.5, `duration ${played.duration}`);
  assert.ok(played.playedTo > 0);
});
