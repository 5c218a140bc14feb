// The write-behind folder mirror in the program's own page under Xvfb: the
// webview's IndexedDB commits changes, the mirror's timers send them out and
// the host's file service writes them into a granted root folder and an
// outside case folder; records that change their case move their files and a
// deleted case loses its folder.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readdirSync, readFileSync, realpathSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { buildScript } from './harness/buildScript.mjs';
import { program, startDisplay, startHost, waitFor } from '../channel/hostSession.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
let display;
let host;
let root;
let outside;

before(async () => {
  assert.ok(existsSync(program), `${program} is missing: build the host first`);
  const { script } = await buildScript({
    prefix: 'morvenna-mirror-harness-',
    lib: { entry: join(here, 'harness/mirrorHarness.ts'), formats: ['iife'], name: 'mirrorHarnessBundle', fileName: () => 'mirror.js' },
  });
  display = await startDisplay();
  host = await startHost(display.display, {
    prepareHome: (home) => {
      root = join(realpathSync(home), 'Morvenna');
      outside = join(realpathSync(home), 'Dysk', 'Sprawa Z');
      mkdirSync(root);
      mkdirSync(outside, { recursive: true });
      writeFileSync(join(outside, 'moje notatki.txt'), 'pliki użytkownika');
      // Both folders were granted in an earlier run.
      const registry = join(home, '.config', 'pl.morvenna.desktop');
      mkdirSync(registry, { recursive: true });
      writeFileSync(join(registry, 'uprawnienia-folderow.json'), JSON.stringify({ granted: [root, outside], machine: 'abc-1' }));
    },
  });
  await host.run(script);
  assert.equal(await host.run('return typeof window.__mirrorHarness.createMirror;'), 'function');
});

after(async () => {
  await host?.stop();
  display?.stop();
});

/** Runs an async page function `(harness, ...args)`; answers its result, or fails with the page's failure. */
const inPage = (body, ...args) => host.inPage('__mirrorHarness', body, ...args);

/** Waits until the mirror has written everything by its own timers. */
const settled = (what) =>
  waitFor(async () => host.run('const q = window.__m.mirror.queue; return q.status() === "idle" && q.pending() === 0;'), what);

const read = (path) => JSON.parse(readFileSync(path, 'utf8'));

/** Every file under `folder`, relative, sorted. */
function filesUnder(folder, prefix = '') {
  return readdirSync(join(folder, prefix), { withFileTypes: true })
    .flatMap((entry) => (entry.isDirectory() ? filesUnder(folder, join(prefix, entry.name)) : [join(prefix, entry.name)]))
    .sort();
}

test('committed changes reach the folder by the timers, files follow their case, deleted cases lose their folders', async () => {
  await inPage(
    `async (h, root, outside) => {
      const platform = await h.createPlatform();
      const granted = [await platform.grant(root), await platform.grant(outside)];
      const fs = new h.RoutingFs(platform.fs, granted[0]);
      fs.route('zew', granted[1]);
      const db = new h.LocalDatabase('mirror-e2e');
      await db.open();
      const statuses = [];
      const mirror = h.createMirror({
        db, fs, root: granted[0], caseDirs: new Map([['zew', '~zewn/zew']]),
        onStatus: (status, error) => statuses.push(status === 'error' ? 'error: ' + error : status),
        deleteExternalFiles: () => true,
      });
      mirror.seed({});
      mirror.install();
      mirror.converge({});
      window.__m = { db, mirror, statuses };
    }`,
    root,
    outside,
  );

  await inPage(`async (h) => {
    const { db } = window.__m;
    await db.transaction('rw', db.tables, async () => {
      await db.cases.bulkPut([
        { ...h.newCase('Sprawa Pierwsza'), id: 'aaaa1111-1' },
        { ...h.newCase('Druga'), id: 'bbbb2222-2' },
        { ...h.newCase('Zewnętrzna'), id: 'zew' },
      ]);
      await db.boards.bulkPut([{ ...h.newBoard('aaaa1111-1', 'Tablica'), id: 'T1' }, { ...h.newBoard('zew', 'Daleko'), id: 'zb' }]);
      await db.persons.put({ ...h.newPerson({ firstName: 'Ala' }), id: 'p1' });
      await db.settings.put({ key: 'bts', value: [{ id: 's' }] });
      await db.images.put({ id: 'img', caseId: 'aaaa1111-1', blob: new Blob([new Uint8Array([137, 80, 78, 71, 0, 255])]),
                            mime: 'image/png', width: 1, height: 1, name: 'a.png', createdAt: 1 });
      await db.media.put({ id: 'rec', caseId: 'aaaa1111-1', kind: 'audio', mime: 'audio/mpeg', name: 'r.mp3', size: 3,
                           duration: 1, posterImageId: null, createdAt: 1 });
    });
  }`);
  await settled('the first changes');
  const first = join(root, 'quovra', 'sprawa-pierwsza--aaaa1111');
  assert.equal(read(join(first, 'quovra.json')).name, 'Sprawa Pierwsza');
  assert.match(readFileSync(join(first, 'quovra.json'), 'utf8'), /^\{\n {2}"id": "aaaa1111-1",/);
  assert.equal(read(join(first, 'tablice', '%541.json')).caseId, 'aaaa1111-1');
  assert.deepEqual([...readFileSync(join(first, 'zdjecia', 'img.png'))], [137, 80, 78, 71, 0, 255]);
  assert.equal('blob' in read(join(first, 'zdjecia', 'img.json')), false);
  assert.equal(read(join(root, 'kartoteka', 'osoby', 'p1.json')).firstName, 'Ala');
  assert.deepEqual(read(join(root, 'ustawienia', 'bts.json')), { key: 'bts', value: [{ id: 's' }] });
  assert.equal(read(join(outside, 'tablice', 'zb.json')).name, 'Daleko');
  assert.equal(read(join(outside, 'quovra.json')).id, 'zew');

  // The recording's bytes are written by the recordings import; the mirror only moves them.
  writeFileSync(join(first, 'nagrania', 'rec.mp3'), 'nagranie');
  await inPage(`async () => {
    const { db } = window.__m;
    const board = await db.boards.get('T1');
    const recording = await db.media.get('rec');
    await db.transaction('rw', db.cases, db.boards, db.media, async () => {
      await db.boards.put({ ...board, caseId: 'bbbb2222-2' });
      await db.media.put({ ...recording, caseId: 'bbbb2222-2' });
      await db.cases.delete('aaaa1111-1');
    });
  }`);
  await settled('the move and the deletion');
  const second = join(root, 'quovra', 'druga--bbbb2222');
  assert.equal(existsSync(first), false);
  assert.equal(read(join(second, 'tablice', '%541.json')).caseId, 'bbbb2222-2');
  assert.equal(readFileSync(join(second, 'nagrania', 'rec.mp3'), 'utf8'), 'nagranie');
  assert.equal(read(join(second, 'nagrania', 'rec.json')).caseId, 'bbbb2222-2');

  await inPage(`async () => {
    const { db } = window.__m;
    await db.transaction('rw', db.cases, db.boards, async () => {
      await db.boards.where('caseId').equals('zew').delete();
      await db.cases.delete('zew');
    });
  }`);
  await settled('the outside case deletion');
  assert.deepEqual(filesUnder(outside), ['moje notatki.txt']);

  assert.deepEqual(filesUnder(root), [
    'kartoteka/osoby/p1.json',
    'quovra/druga--bbbb2222/nagrania/rec.json',
    'quovra/druga--bbbb2222/nagrania/rec.mp3',
    'quovra/druga--bbbb2222/quovra.json',
    'quovra/druga--bbbb2222/tablice/%541.json',
    'ustawienia/bts.json',
  ]);
  const statuses = await host.run('return window.__m.statuses;');
  assert.deepEqual(statuses.filter((status) => status.startsWith('error')), []);
  assert.equal(statuses.at(-1), 'idle');
});
