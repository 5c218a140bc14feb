// The recording player in the native program under Xvfb, on a real storage
// folder: a VP8 WebM made here by GStreamer plays and seeks to a moment; a
// damaged file's "Pokaż w folderze" and a YouTube link's "Otwórz od 1:00"
// reach a stub file manager and browser (xdg-open on PATH) that note what
// they were asked to show.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { program, startDisplay, waitFor } from '../channel/hostSession.mjs';
import { screenshotDir } from '../support/screenshots.mjs';
import { chooseRecording, clickText, openRecordingDialog, startOnNewCase } from './nativeCase.mjs';
import { outsideProgram } from '../support/programs.mjs';

const screenDir = screenshotDir('desktop');
let display;
let host;
let root;
let sources;
let stubDir;
let shown;

before(async () => {
  assert.ok(existsSync(program), `${program} is missing: build the host first`);
  // A file manager and browser that only note what they were asked to open.
  stubDir = mkdtempSync(join(tmpdir(), 'morvenna-xdg-open-'));
  shown = join(stubDir, 'shown.txt');
  writeFileSync(join(stubDir, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$@" >> "${shown}"\n`);
  chmodSync(join(stubDir, 'xdg-open'), 0o755);
  display = await startDisplay();
  ({ host, root } = await startOnNewCase(display.display, {
    env: { PATH: `${stubDir}:${process.env.PATH}` },
    prepareHome(home) {
      const made = join(home, 'nagrane');
      mkdirSync(made);
      sources = { video: join(made, 'przesluchanie.webm'), damaged: join(made, 'zepsuty.webm') };
      execFileSync(outsideProgram('gst-launch-1.0'), ['-q', 'videotestsrc', 'num-buffers=50', 'pattern=smpte', '!',
        'video/x-raw,width=320,height=240,framerate=10/1', '!', 'vp8enc', 'deadline=1', '!',
        'webmmux', '!', 'filesink', `location=${sources.video}`], { stdio: 'ignore' });
      writeFileSync(sources.damaged, Buffer.from(Array.from({ length: 4096 }, (_, i) => (i * 7919) % 251)));
    },
  }));
});

after(async () => {
  await host?.stop();
  display?.stop();
  if (stubDir) rmSync(stubDir, { recursive: true, force: true });
});

const shownLines = () => (existsSync(shown) ? readFileSync(shown, 'utf8').split('\n').filter(Boolean) : []);
const panelSection = (head) =>
  `[...document.querySelectorAll('.props-panel .panel-section')].find((s) => s.querySelector('.section-head').textContent.trim() === ${JSON.stringify(head)})`;

/** Types `text` and Enter into the field named `label` of the panel section `head`. */
async function typeInPanel(head, label, text) {
  const marked = await host.run(
    `document.querySelectorAll('[data-e2e]').forEach((node) => node.removeAttribute('data-e2e'));
     const field = ${panelSection(head)}?.querySelector('[aria-label="' + arguments[0] + '"]');
     if (!field) return false;
     field.setAttribute('data-e2e', 'field');
     return true;`,
    label,
  );
  assert.ok(marked, `no field "${label}" in "${head}"`);
  await host.sendKeys('[data-e2e="field"]', `${text}\uE007`);
}

/** Opens the player of the selected recording card from the properties panel. */
async function openPlayer() {
  await clickText(host, '.props-panel button', '▶ Odtwórz');
  await waitFor(() => host.run('return !!document.querySelector(".recording-player");'), 'the player');
}

async function closePlayer() {
  await host.click('.player-close');
  await waitFor(async () => !(await host.run('return !!document.querySelector(".recording-player");')), 'the player to close');
}

test('a stored recording plays in the player and a moment seeks it', async () => {
  await chooseRecording(host, sources.video);
  await waitFor(() => host.run(`return !!${panelSection('Momenty')};`), 'the recording’s properties');
  await typeInPanel('Momenty', 'Czas nowego momentu', '3');
  await openPlayer();
  await waitFor(() => host.run('return document.querySelector("video.player-video")?.readyState >= 1;'), 'the video’s metadata');
  assert.ok(Math.abs((await host.run('return document.querySelector("video.player-video").duration;')) - 5) < 0.5);
  await host.click('.recording-player .moment-seek');
  await waitFor(
    () => host.run('const video = document.querySelector("video.player-video"); return video.currentTime >= 3 && !video.paused;'),
    'the video playing from the moment',
  );
  await host.run('document.querySelector("video.player-video").pause();');
  await host.runAsync('const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done()));');
  execFileSync(outsideProgram('import'), ['-display', display.display, '-window', 'root', join(screenDir, 'recording-player-native.png')]);
  await closePlayer();
});

test('a damaged file cannot be played; "Pokaż w folderze" shows its folder in the file manager', async () => {
  await chooseRecording(host, sources.damaged);
  await waitFor(() => host.run('return document.querySelector(".props-panel input[type=text]")?.value === "zepsuty";'), 'the damaged card’s properties');
  await openPlayer();
  await waitFor(
    () => host.run('return document.querySelector(".recording-player [role=alert]")?.textContent.startsWith("Nie można odtworzyć tego pliku w aplikacji");'),
    'the unplayable file',
  );
  await clickText(host, '.recording-player button', 'Pokaż w folderze');
  await waitFor(() => shownLines().length > 0, 'the file manager');
  const [caseDir] = readdirSync(join(root, 'quovra'));
  assert.deepEqual(shownLines(), [join(root, 'quovra', caseDir, 'nagrania')]);
  await closePlayer();
});

test('a YouTube link’s moment at 1:00 opens in the browser at 60 s', async () => {
  const before = shownLines().length;
  await openRecordingDialog(host);
  await host.sendKeys('.recording-insert input[type=url]', 'https://www.youtube.com/watch?v=abc123\uE007');
  await waitFor(() => host.run('return document.querySelector("[aria-label=\\"Adres nagrania\\"]")?.value ?? null;'), 'the link’s properties');
  await typeInPanel('Momenty', 'Czas nowego momentu', '1:00');
  await openPlayer();
  await clickText(host, '.recording-player button', 'Otwórz od 1:00');
  await waitFor(() => shownLines().length > before, 'the browser');
  assert.deepEqual(shownLines().slice(before), ['https://www.youtube.com/watch?v=abc123&t=60s']);
});
