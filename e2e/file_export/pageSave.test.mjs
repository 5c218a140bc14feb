// The page's saving and image links over the native program under Xvfb:
// the page's modules run in the program's own page, the image comes through
// fetch_image from a server of the test's own on the loopback, and the saved
// file through the real "Zapisz jako" dialog (driven with xdotool); the
// toast's action reaches a stub file manager.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, realpathSync, rmSync, unlinkSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'vite';
import { program, startDisplay, startHost, waitFor } from '../channel/hostSession.mjs';
import { REPO } from '../support/chromium.mjs';
import { xdotool as xdotoolOn } from '../support/gtkDialogs.mjs';
import { screenshotDir } from '../support/screenshots.mjs';
import { outsideProgram } from '../support/programs.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const screenDir = screenshotDir('file-export');
const PICTURE = readFileSync(join(REPO, 'icons', '128x128@2x.png'));
const SAVED_NAME = 'tablica-zeznań świadka.png';
let display;
let host;
let images;
let stubDir;
let revealed;
let exportDir;

before(async () => {
  assert.ok(existsSync(program), `${program} is missing: build the host first`);
  // A file manager that only notes what it was asked to show.
  stubDir = mkdtempSync(join(tmpdir(), 'morvenna-file-manager-'));
  revealed = join(stubDir, 'shown.txt');
  writeFileSync(join(stubDir, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$@" >> "${revealed}"\n`);
  chmodSync(join(stubDir, 'xdg-open'), 0o755);
  images = createServer((request, response) => {
    if (request.url === '/dowody/zdjecie') response.writeHead(200, { 'content-type': 'image/png' }).end(PICTURE);
    else response.writeHead(404).end();
  });
  await new Promise((done) => images.listen(0, '127.0.0.1', done));

  const out = mkdtempSync(join(tmpdir(), 'morvenna-page-save-harness-'));
  await build({ configFile: join(here, 'harness/vite.config.mjs'), build: { outDir: out } });
  const script = readFileSync(join(out, 'harness.js'), 'utf8');
  rmSync(out, { recursive: true, force: true });
  display = await startDisplay();
  host = await startHost(display.display, {
    env: { PATH: `${stubDir}:${process.env.PATH}` },
    // The save dialog, given no folder, opens in the program's working folder.
    cwd: 'Eksport',
    prepareHome: (home) => {
      mkdirSync(join(home, 'Eksport'));
      exportDir = join(realpathSync(home), 'Eksport');
    },
  });
  await host.run(script);
  await host.inPage('__pageSaveHarness', (h) => h.install());
});

after(async () => {
  await host?.stop();
  display?.stop();
  images?.closeAllConnections();
  await new Promise((done) => (images ? images.close(done) : done()));
  rmSync(stubDir, { recursive: true, force: true });
});

const xdotool = (...args) => xdotoolOn(display.display, ...args);
const inPage = (body, ...args) => host.inPage('__pageSaveHarness', body, ...args);

/** Starts a save in the page; answers a promise of its {ok} or {error} and the dialog's window once shown. */
async function startSave(bytes, name) {
  const answer = host.runAsync(
    `const [bytes, name, done] = arguments;
     window.__pageSaveHarness.save(bytes, name).then((ok) => done({ ok }), (failure) => done({ error: String(failure) }));`,
    bytes,
    name,
  );
  const dialog = await waitFor(() => xdotool('search', '--onlyvisible', '--name', '^Zapisz jako$').split('\n')[0], 'the save dialog');
  xdotool('windowfocus', '--sync', dialog);
  return { answer, dialog };
}

test('an image link on the loopback comes through the host and is stored as it came', async () => {
  const address = `http://127.0.0.1:${images.address().port}/dowody/zdjecie`;
  const stored = await inPage('(h, address) => h.importLink(address, "sprawa-1")', address);
  assert.deepEqual({ ...stored, bytes: undefined }, {
    name: 'zdjecie.png', mime: 'image/png', width: 256, height: 256, caseId: 'sprawa-1', bytes: undefined,
  });
  assert.deepEqual(Buffer.from(stored.bytes), PICTURE);
});

test('a saved file is written whole under the offered name and shown in the file manager by its toast', async () => {
  const { answer } = await startSave([...PICTURE], SAVED_NAME);
  execFileSync(outsideProgram('import'), ['-display', display.display, '-window', 'root', join(screenDir, 'save-dialog.png')]);
  xdotool('key', 'Return');
  assert.deepEqual(await answer, { ok: true });
  const saved = join(exportDir, SAVED_NAME);
  assert.deepEqual(readFileSync(saved), PICTURE);
  assert.deepEqual(readdirSync(exportDir), [SAVED_NAME]);
  assert.deepEqual(await inPage('(h) => h.toasts()'), [{ kind: 'info', text: `Zapisano: ${saved}`, action: 'Pokaż w folderze' }]);

  await inPage('(h) => h.runToastAction(0)');
  await waitFor(() => existsSync(revealed) && readFileSync(revealed, 'utf8').includes('\n'), 'the file manager');
  assert.equal(readFileSync(revealed, 'utf8'), `${exportDir}\n`);

  // Once the file is gone the host will not show it.
  unlinkSync(saved);
  await inPage('(h) => h.runToastAction(0)');
  await waitFor(async () => (await inPage('(h) => h.toasts()')).length === 2, 'the error toast');
  assert.deepEqual((await inPage('(h) => h.toasts()'))[1], {
    kind: 'error', text: 'Nie udało się pokazać pliku: Nie można pokazać tego pliku.', action: null,
  });
  assert.equal(readFileSync(revealed, 'utf8'), `${exportDir}\n`);
});

test('a cancelled dialog answers false, writes nothing and says nothing', async () => {
  const before = await inPage('(h) => h.toasts()');
  const { answer } = await startSave([1, 2, 3], 'kronika.pdf');
  xdotool('key', 'Escape');
  assert.deepEqual(await answer, { ok: false });
  assert.deepEqual(readdirSync(exportDir), []);
  assert.deepEqual(await inPage('(h) => h.toasts()'), before);
});
