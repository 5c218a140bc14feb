// The PNG exports over the native program under Xvfb: the page's modules run
// in the program's own page and the files go through the real "Zapisz jako"
// dialog (driven with xdotool), which offers the export's name and the PNG
// filter; what is written is a valid PNG.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, realpathSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'vite';
import { program, startDisplay, startHost, waitFor } from '../channel/hostSession.mjs';
import { xdotool as xdotoolOn } from '../support/gtkDialogs.mjs';
import { screenshotDir } from '../support/screenshots.mjs';
import { outsideProgram } from '../support/programs.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const screenDir = screenshotDir('exchange-native');
let display;
let host;
let exportDir;

before(async () => {
  assert.ok(existsSync(program), `${program} is missing: build the host first`);
  const out = mkdtempSync(join(tmpdir(), 'morvenna-png-export-harness-'));
  await build({ configFile: join(here, 'native/vite.config.mjs'), build: { outDir: out } });
  const script = readFileSync(join(out, 'harness.js'), 'utf8');
  rmSync(out, { recursive: true, force: true });
  display = await startDisplay();
  host = await startHost(display.display, {
    // The save dialog, given no folder, opens in the program's working folder.
    cwd: 'Eksport',
    prepareHome: (home) => {
      mkdirSync(join(home, 'Eksport'));
      exportDir = join(realpathSync(home), 'Eksport');
    },
  });
  await host.run(script);
  await host.inPage('__pngExportHarness', (h) => h.install());
});

after(async () => {
  await host?.stop();
  display?.stop();
});

const xdotool = (...args) => xdotoolOn(display.display, ...args);

/** Starts an export in the page; answers its promise and takes a picture of the dialog once it shows. */
async function exportThroughDialog(call, shot) {
  const answer = host.runAsync(
    `const [call, done] = arguments;
     window.__pngExportHarness[call.name](call.arg).then((ok) => done({ ok }), (failure) => done({ error: String(failure) }));`,
    call,
  );
  const dialog = await waitFor(() => xdotool('search', '--onlyvisible', '--name', '^Zapisz jako$').split('\n')[0], 'the save dialog');
  xdotool('windowfocus', '--sync', dialog);
  execFileSync(outsideProgram('import'), ['-display', display.display, '-window', 'root', join(screenDir, shot)]);
  xdotool('key', 'Return');
  return answer;
}

test('a board region is offered as "tablica-<name>.png" and written as a valid PNG', async () => {
  assert.deepEqual(await exportThroughDialog({ name: 'exportBoard', arg: 'Zeznania świadka' }, 'save-dialog-board.png'), { ok: true });
  const saved = join(exportDir, 'tablica-zeznania-świadka.png');
  assert.deepEqual(readdirSync(exportDir), ['tablica-zeznania-świadka.png']);
  execFileSync(outsideProgram('pngcheck'), ['-q', saved]);
  copyFileSync(saved, join(screenDir, 'native-board-region.png'));
  // The desktop's own toast tells where the file went; "Wyeksportowano." is the browser's.
  assert.deepEqual(await host.inPage('__pngExportHarness', (h) => h.toasts()), [{ kind: 'info', text: `Zapisano: ${saved}` }]);
});

test('a map snippet is offered as "mapa-<name>-wycinek.png" and written as a valid PNG', async () => {
  assert.deepEqual(await exportThroughDialog({ name: 'exportSnippet', arg: 'Port' }, 'save-dialog-snippet.png'), { ok: true });
  const saved = join(exportDir, 'mapa-port-wycinek.png');
  assert.ok(existsSync(saved), readdirSync(exportDir).join(', '));
  execFileSync(outsideProgram('pngcheck'), ['-q', saved]);
  const header = readFileSync(saved).subarray(16, 24);
  assert.deepEqual([header.readUInt32BE(0), header.readUInt32BE(4)], [640, 402]);
  copyFileSync(saved, join(screenDir, 'native-map-snippet.png'));
});
