// A case restored from its own archive in the native program under Xvfb, on a
// real storage folder: a case with a photo and a small WebM recording (made
// here by GStreamer) and their cards is exported through "Opcje" › "Eksportuj
// quovra" and the real "Zapisz jako" dialog, deleted, and imported back (the
// archive chooser answered by WebDriver), first in the same run of the
// program, then once more with the program closed and started again between
// the deletion and the import. Each time no error toast shows, the recording
// and the photo are back byte for byte in a case folder of the same name, and
// the recording card's player plays the file.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, readFileSync, realpathSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { clickClose, program, startDisplay, startHost, waitFor } from '../channel/hostSession.mjs';
import { xdotool as xdotoolOn } from '../support/gtkDialogs.mjs';
import { screenshotDir } from '../support/screenshots.mjs';
import { chooseRecording, clickText, recordToasts, startOnNewCase, toastsSeen } from './nativeCase.mjs';
import { outsideProgram } from '../support/programs.mjs';

let display;
let host;
/** The home of the first start, kept for the second. */
let home;
let root;
let made;
let archive;
/** The case folder's name and the bytes of its photo and recording as first stored. */
let stored;

before(async () => {
  assert.ok(existsSync(program), `${program} is missing: build the host first`);
  display = await startDisplay();
  ({ host, root } = await startOnNewCase(display.display, {
    prepareHome(home) {
      made = join(home, 'pliki');
      mkdirSync(made);
      const gst = (...pipeline) => execFileSync(outsideProgram('gst-launch-1.0'), ['-q', ...pipeline], { stdio: 'ignore' });
      gst('videotestsrc', 'num-buffers=20', 'pattern=smpte', '!', 'video/x-raw,width=160,height=120,framerate=10/1', '!', 'vp8enc',
        'deadline=1', '!', 'webmmux', '!', 'filesink', `location=${join(made, 'monitoring.webm')}`);
      gst('videotestsrc', 'num-buffers=1', 'pattern=ball', '!', 'video/x-raw,width=64,height=48', '!', 'pngenc', '!',
        'filesink', `location=${join(made, 'zdjecie.png')}`);
    },
  }));
  made = realpathSync(made);
  archive = join(made, 'kopia-nagrania.zip');
});

after(async () => {
  await host?.stop();
  display?.stop();
  if (home) rmSync(home, { recursive: true, force: true });
});

const xdotool = (...args) => xdotoolOn(display.display, ...args);

/** The one case folder of the storage folder, or null when there is none. */
function caseFolder() {
  const cases = join(root, 'quovra');
  const [name] = existsSync(cases) ? readdirSync(cases) : [];
  return name === undefined ? null : { name, dir: join(cases, name) };
}

/** The one file of the case folder's `sub` folder ending in `suffix`, or null. */
function fileIn(sub, suffix) {
  const folder = caseFolder();
  const dir = folder && join(folder.dir, sub);
  const name = dir && existsSync(dir) ? readdirSync(dir).find((entry) => entry.endsWith(suffix)) : undefined;
  return name === undefined ? null : join(dir, name);
}

/** The board's file holding a photo card and a recording card: that board and the recording card. */
function boardWithCards() {
  const file = fileIn('tablice', '.json');
  if (file === null) return null;
  const board = JSON.parse(readFileSync(file, 'utf8'));
  const recording = board.elements.find((element) => element.kind === 'recording');
  return board.elements.some((element) => element.kind === 'photo') && recording ? { board, recording } : null;
}

async function openCasesDrawer() {
  if (!(await host.run('return !!document.querySelector(".cases-drawer");'))) await host.click('.icon-rail [data-drawer="cases"]');
  await waitFor(() => host.run('return !!document.querySelector(".cases-drawer .case-row");'), 'the case drawer');
}

/** Chooses `label` in the case's "Opcje" menu of the case drawer. */
async function caseOption(label) {
  await openCasesDrawer();
  await clickText(host, '.case-row button[aria-label="Opcje"]', '⋯');
  await clickText(host, '.case-row .menu button', label);
}

/** Deletes the case through its menu and waits for its folder to go. */
async function deleteCase() {
  await caseOption('Usuń');
  await clickText(host, '.modal.confirm .modal-actions button', 'Usuń');
  await waitFor(() => caseFolder() === null, 'the case folder to go');
}

/** The error toasts seen since `recordToasts`. */
async function errorsSeen() {
  const shown = await host.run('return [...document.querySelectorAll(".toast-error")].map((toast) => toast.textContent);');
  const seen = (await toastsSeen(host)).filter((text) => /^Nie (udało|można)|Błąd/.test(text));
  return [...shown, ...seen];
}

/** Imports the archive through the page's archive chooser and checks the case folder and the recording card; `shot` names the player's picture. */
async function importAndCheck(shot) {
  await recordToasts(host);
  await host.sendKeys('[data-testid="import-input"]', archive);
  await waitFor(async () => (await toastsSeen(host)).includes('Zaimportowano.'), 'the import to end', 120000);
  const recording = await waitFor(() => fileIn('nagrania', '.webm'), 'the recording in the case folder', 60000);
  const photo = await waitFor(() => fileIn('zdjecia', '.png'), 'the photo in the case folder', 60000);
  const cards = await waitFor(() => boardWithCards(), 'the board with its cards in the case folder', 60000);
  assert.equal(caseFolder().name, stored.folder);
  assert.deepEqual(readFileSync(recording), stored.recording);
  assert.deepEqual(readFileSync(photo), stored.photo);
  assert.deepEqual(await errorsSeen(), []);

  // The imported case is not opened: its board is, from the case drawer.
  await openCasesDrawer();
  await clickText(host, '.cases-drawer .board-row .name', cards.board.name);
  await waitFor(
    () => host.run('return !!window.Konva?.stages.some((stage) => stage.findOne("#" + arguments[0]));', cards.recording.id),
    'the recording card on the board',
  );
  // The card's own double click opens its player.
  await host.run(
    `const node = window.Konva.stages.map((stage) => stage.findOne('#' + arguments[0])).find(Boolean);
     node.fire('dblclick', { evt: new MouseEvent('dblclick') });`,
    cards.recording.id,
  );
  await waitFor(() => host.run('return !!document.querySelector(".recording-player");'), 'the player');
  const state = await waitFor(
    () =>
      host.run(`const missing = document.querySelector('.recording-player .player-missing');
                if (missing && missing.textContent !== 'Wczytywanie…') return { missing: missing.textContent };
                const video = document.querySelector('video.player-video');
                return video && video.readyState >= 1 ? { duration: video.duration } : null;`),
    'the recording in the player',
  );
  assert.equal(state.missing, undefined, `the player shows "${state.missing}"`);
  assert.ok(Math.abs(state.duration - 2) < 0.5, `duration ${state.duration}`);
  await host.run('const video = document.querySelector("video.player-video"); video.muted = true; video.play().catch(() => {});');
  await waitFor(() => host.run('return document.querySelector("video.player-video").currentTime > 0;'), 'the recording to play');
  await host.run('document.querySelector("video.player-video").pause();');
  await host.runAsync('const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done()));');
  execFileSync(outsideProgram('import'), ['-display', display.display, '-window', 'root', join(screenshotDir('desktop'), shot)]);
  await host.click('.player-close');
  await waitFor(async () => !(await host.run('return !!document.querySelector(".recording-player");')), 'the player to close');
}

test('a case with a photo and a recording, exported, deleted and imported back in the same run, gets both back and plays', async () => {
  await recordToasts(host);
  await host.sendKeys('[data-testid="photo-input"]', join(made, 'zdjecie.png'));
  await chooseRecording(host, join(made, 'monitoring.webm'));
  const recording = await waitFor(() => fileIn('nagrania', '.webm'), 'the recording in the case folder');
  const photo = await waitFor(() => fileIn('zdjecia', '.png'), 'the photo in the case folder');
  await waitFor(() => boardWithCards(), 'the board with its cards in the case folder');
  assert.deepEqual(readFileSync(recording), readFileSync(join(made, 'monitoring.webm')));
  assert.deepEqual(readFileSync(photo), readFileSync(join(made, 'zdjecie.png')));
  stored = { folder: caseFolder().name, recording: readFileSync(recording), photo: readFileSync(photo) };

  await caseOption('Eksportuj quovra');
  const dialog = await waitFor(() => xdotool('search', '--onlyvisible', '--name', '^Zapisz jako$').split('\n')[0], 'the save dialog');
  xdotool('windowfocus', '--sync', dialog);
  xdotool('key', 'ctrl+a');
  xdotool('type', '--delay', '20', archive);
  xdotool('key', 'Return');
  await waitFor(async () => (await toastsSeen(host)).includes(`Zapisano: ${archive}`), 'the archive to be saved', 120000);
  assert.deepEqual(await errorsSeen(), []);

  await deleteCase();
  await importAndCheck('case-restore-same-run.png');
});

test('the same with the program closed and started again between the deletion and the import', async () => {
  assert.ok(stored, 'the first test stored the case');
  await deleteCase();
  assert.ok(clickClose(display.display));
  assert.equal(await host.waitForExit(), 0);
  await host.stop({ keepHome: true });
  home = host.home;
  host = null;
  host = await startHost(display.display, { home });
  await waitFor(() => host.run('return !!document.querySelector(".welcome-actions");'), 'the welcome screen');
  await importAndCheck('case-restore-after-restart.png');
});
