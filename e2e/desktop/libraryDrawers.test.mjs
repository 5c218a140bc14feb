// The library drawers in the native program under Xvfb, on a real storage
// folder: a photo of the card index that lies in the folder before the start
// and a recording chosen in the recording dialog are listed by the photos and
// recordings drawers, and their "Wstaw" puts each on the board, which the
// case folder then holds.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { program, startDisplay, waitFor } from '../channel/hostSession.mjs';
import { screenshotDir } from '../support/screenshots.mjs';
import { chooseRecording, startOnNewCase } from './nativeCase.mjs';
import { outsideProgram } from '../support/programs.mjs';

const screenDir = screenshotDir('desktop');

let display;
let host;
let root;
let clip;

before(async () => {
  assert.ok(existsSync(program), `${program} is missing: build the host first`);
  display = await startDisplay();
  ({ host, root } = await startOnNewCase(display.display, {
    prepareHome(home) {
      const photos = join(home, 'Morvenna', 'kartoteka', 'zdjecia');
      mkdirSync(photos, { recursive: true });
      execFileSync(outsideProgram('convert'), ['-size', '64x48', 'gradient:#c0392b-#2980b9', join(photos, 'portret.png')]);
      const record = { id: 'portret', caseId: null, mime: 'image/png', width: 64, height: 48, name: 'portret.png', createdAt: 1 };
      writeFileSync(join(photos, 'portret.json'), JSON.stringify(record, null, 2));
      const made = join(home, 'nagrane');
      mkdirSync(made);
      clip = join(made, 'klip.webm');
      execFileSync(outsideProgram('gst-launch-1.0'), ['-q', 'videotestsrc', 'num-buffers=20', 'pattern=smpte', '!',
        'video/x-raw,width=320,height=240,framerate=10/1', '!', 'vp8enc', '!', 'webmmux', '!', 'filesink', `location=${clip}`],
      { stdio: 'ignore' });
    },
  }));
});

after(async () => {
  await host?.stop();
  display?.stop();
});

/** The elements of the case's board as the case folder holds them (none until it is written). */
function boardElements() {
  const cases = join(root, 'quovra');
  const [caseDir] = existsSync(cases) ? readdirSync(cases) : [];
  const boards = caseDir && join(cases, caseDir, 'tablice');
  if (!boards || !existsSync(boards)) return [];
  return readdirSync(boards)
    .filter((file) => file.endsWith('.json'))
    .flatMap((file) => JSON.parse(readFileSync(join(boards, file), 'utf8')).elements ?? []);
}

/** The whole screen of the display, once the page has drawn. */
async function shoot(name) {
  await host.runAsync('const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done()));');
  execFileSync(outsideProgram('import'), ['-display', display.display, '-window', 'root', join(screenDir, name)]);
}

/** The names the open library drawer lists in its entries of class `entry`. */
const listed = (entry) =>
  host.run('return [...document.querySelectorAll(`.library-panel .${arguments[0]} .lib-name`)].map((n) => n.textContent.trim());', entry);

test('the photos drawer lists the card index photo of the folder and "Wstaw" puts it on the board', async () => {
  await host.click('.rail-btn[data-drawer="images"]');
  await waitFor(async () => (await listed('lib-thumb')).includes('portret.png'), 'the photo in the photos drawer');
  await waitFor(
    () => host.run('const img = document.querySelector(".lib-thumb img[alt=\\"portret.png\\"]"); return !!img && img.complete && img.naturalWidth > 0;'),
    'its thumbnail',
  );
  await shoot('library-photos.png');
  await host.click('button[aria-label="Wstaw zdjęcie portret.png"]');
  await waitFor(() => boardElements().some((element) => element.kind === 'photo' && element.imageId === 'portret'), 'the photo card in the case folder');
  await host.click('.rail-btn[data-drawer="images"]');
});

test('a recording of the case is listed in the recordings drawer and "Wstaw" adds a second card of it', async () => {
  await chooseRecording(host, clip);
  const cards = () => boardElements().filter((element) => element.kind === 'recording');
  await waitFor(() => cards().length === 1, 'the recording card of the dialog in the case folder');
  await host.click('.rail-btn[data-drawer="recordings"]');
  await waitFor(async () => (await listed('lib-person')).includes('klip.webm'), 'the recording in the recordings drawer');
  await shoot('library-recordings.png');
  await host.click('button[aria-label="Wstaw nagranie klip.webm"]');
  await waitFor(() => cards().length === 2, 'the second recording card in the case folder');
  const [first, second] = cards();
  assert.equal(second.mediaId, first.mediaId);
  // The drawer's card is titled by the file's whole name.
  assert.equal(second.title, 'klip.webm');
});
