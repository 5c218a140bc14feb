// Opening the storage folder in the program's own page under Xvfb: the host's
// file commands read a root folder and an outside case folder, a damaged
// record file goes to the quarantine folder on the disk, the webview's
// IndexedDB is refilled, an unchanged folder is not rewritten, and a change
// afterwards reaches the outside folder.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readdirSync, readFileSync, realpathSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { buildScript } from './harness/buildScript.mjs';
import { program, startDisplay, startHost, waitFor } from '../channel/hostSession.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const INSIDE = 'quovra/napad--c-wewn';
let display;
let host;
let root;
let outside;

const put = (path, data) => {
  mkdirSync(dirname(path), { recursive: true });
  writeFileSync(path, typeof data === 'string' ? data : data instanceof Uint8Array ? data : JSON.stringify(data, null, 2));
};
const caseRecord = (id, name) => ({ id, name, description: '', createdAt: 1, updatedAt: 1 });
const board = (id, caseId) => ({ id, caseId, parentBoardId: null, name: 'Tablica', elements: [], viewport: { x: 0, y: 0, scale: 1 }, createdAt: 1, updatedAt: 1 });

before(async () => {
  assert.ok(existsSync(program), `${program} is missing: build the host first`);
  const { script } = await buildScript({
    prefix: 'morvenna-open-harness-',
    lib: { entry: join(here, 'harness/openFolderHarness.ts'), formats: ['iife'], name: 'openHarnessBundle', fileName: () => 'open.js' },
  });
  display = await startDisplay();
  host = await startHost(display.display, {
    prepareHome: (home) => {
      root = join(realpathSync(home), 'Morvenna');
      outside = join(realpathSync(home), 'Dysk', 'Sprawa Z');
      put(join(root, 'quovrant.json'), { format: 1, app: 'Quovrant', caseFolders: { 'c-zewn': outside } });
      put(join(root, INSIDE, 'quovra.json'), caseRecord('c-wewn', 'Napad'));
      put(join(root, INSIDE, 'tablice', 'b1.json'), board('b1', 'c-wewn'));
      put(join(root, INSIDE, 'tablice', 'zla.json'), '{"id": "zla",');
      put(join(root, 'kartoteka', 'zdjecia', 'img.json'), { id: 'img', caseId: null, mime: 'image/png', width: 1, height: 1, name: 'a.png', createdAt: 1 });
      put(join(root, 'kartoteka', 'zdjecia', 'img.png'), new Uint8Array([137, 80, 78, 71, 0, 255]));
      put(join(outside, 'quovra.json'), caseRecord('c-zewn', 'Zewnętrzna'));
      put(join(outside, 'tablice', 'b2.json'), board('b2', 'c-zewn'));
      // Both folders were granted in an earlier run.
      put(join(home, '.config', 'pl.morvenna.desktop', 'uprawnienia-folderow.json'), { granted: [root, outside], machine: 'abc-1' });
    },
  });
  await host.run(script);
  assert.equal(await host.run('return typeof window.__openHarness.openFolder;'), 'function');
});

after(async () => {
  await host?.stop();
  display?.stop();
});

/** Runs an async page function `(harness, ...args)`; answers its result, or fails with the page's failure. */
const inPage = (body, ...args) => host.inPage('__openHarness', body, ...args);

const settled = (what) =>
  waitFor(async () => host.run('const q = window.__o.opened.mirror.queue; return q.status() === "idle" && q.pending() === 0;'), what);

/** Every file under `folder` with its modification time. */
function filesUnder(folder, prefix = '') {
  return readdirSync(join(folder, prefix), { withFileTypes: true })
    .flatMap((entry) => (entry.isDirectory() ? filesUnder(folder, join(prefix, entry.name)) : [[join(prefix, entry.name), statSync(join(folder, prefix, entry.name)).mtimeMs]]))
    .sort();
}

test('the folder opens into the webview database, the damaged file goes aside, and changes reach the outside folder', async () => {
  const damaged = join(INSIDE, 'tablice', 'zla.json');
  const moved = join('_uszkodzone', 'quovra__napad--c-wewn__tablice__zla.json');
  // What the opening may change: the damaged file is renamed (keeping its time), nothing else.
  const expected = [...filesUnder(root).map(([path, time]) => [path === damaged ? moved : path, time]).sort(), ...filesUnder(outside)];
  const summary = await inPage(
    `async (h, root) => {
      const platform = await h.createPlatform();
      const granted = await platform.grant(root);
      const db = new h.LocalDatabase('open-e2e');
      const opened = await h.openFolder({ fs: platform.fs, root: granted, db, grant: (path) => platform.grant(path) });
      window.__o = { opened, db };
      // The images' bytes follow the opening.
      await opened.images.settled();
      const image = await db.images.get('img');
      return {
        cases: (await db.cases.toArray()).map((c) => c.id),
        boards: (await db.boards.toArray()).map((b) => b.id),
        image: [...new Uint8Array(await image.blob.arrayBuffer())],
        imageType: image.blob.type,
        broken: opened.loaded.broken,
        warnings: opened.loaded.warnings,
        missing: opened.missing,
        reports: h.loadReports(opened, { revealQuarantine() {}, relink() {} }).map((r) => r.text),
      };
    }`,
    root,
  );
  assert.deepEqual(summary, {
    cases: ['c-wewn', 'c-zewn'],
    boards: ['b1', 'b2'],
    image: [137, 80, 78, 71, 0, 255],
    imageType: 'image/png',
    broken: [`${INSIDE}/tablice/zla.json`],
    warnings: [],
    missing: [],
    reports: ['Pominięto uszkodzone pliki: 1 — przeniesiono do _uszkodzone'],
  });
  assert.equal(existsSync(join(root, damaged)), false);
  assert.equal(readFileSync(join(root, moved), 'utf8'), '{"id": "zla",');

  // The converge pass finds every file as it would write it.
  await settled('the converge pass');
  assert.deepEqual([...filesUnder(root), ...filesUnder(outside)], expected);

  await inPage(`async () => {
    const { db } = window.__o;
    await db.boards.put({ ...(await db.boards.get('b2')), name: 'Zmieniona' });
  }`);
  await waitFor(() => JSON.parse(readFileSync(join(outside, 'tablice', 'b2.json'), 'utf8')).name === 'Zmieniona', 'the change in the outside folder');
  await settled('the change');
  assert.deepEqual(readdirSync(join(outside, 'tablice')), ['b2.json']);
  await inPage('async () => { window.__o.opened.close(); window.__o.db.close(); }');
});
