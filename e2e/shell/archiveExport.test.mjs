// The archive export in Chromium, on the shell harness: the case menu's
// "Eksportuj quovra" downloads "quovra-<name>.zip" holding the case's
// recording, checked with unzip and zipinfo; a recording whose bytes cannot
// be read once its entry has begun fails the export with no file; and
// screenshots of the case and board menus in both themes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { unzipSync } from 'fflate';
import { startHarnessBrowser } from '../support/harness.mjs';
import { screenshotDir } from '../support/screenshots.mjs';
import { outsideProgram } from '../support/programs.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const screenDir = screenshotDir('shell');

let app;
let downloads;

before(async () => {
  app = await startHarnessBrowser(join(here, 'harness/harness.tsx'), {
    prefix: 'morvenna-archive-export-harness-',
    ready: '.app-shell',
    reuse: true,
  });
  downloads = mkdtempSync(join(tmpdir(), 'morvenna-archive-downloads-'));
});

after(async () => {
  await app?.close();
  if (downloads) rmSync(downloads, { recursive: true, force: true });
});

/** A case with one board holding a recording card, its recording of `size` bytes stored in the page's database. */
async function seedCase(page, name, size) {
  return page.evaluate(
    async ({ name, size }) => {
      const { workspaceStore } = window.__shellHarness;
      const state = workspaceStore.getState();
      const caseId = state.createCase(name);
      const boardId = state.createBoard(caseId, 'Tablica');
      state.openBoard(boardId);
      const mediaId = `nagranie-${caseId}`;
      const bytes = new Uint8Array(size);
      for (let index = 0; index < size; index += 1) bytes[index] = (index * 7) & 0xff;
      const record = {
        id: mediaId,
        caseId,
        kind: 'video',
        mime: 'video/mp4',
        name: 'film.mp4',
        size,
        duration: 1,
        posterImageId: null,
        createdAt: 1,
        blob: new Blob([bytes], { type: 'video/mp4' }),
      };
      await new Promise((resolve, reject) => {
        const request = indexedDB.open('quovrant');
        request.onerror = () => reject(request.error);
        request.onsuccess = () => {
          const database = request.result;
          const tx = database.transaction('media', 'readwrite');
          tx.objectStore('media').put(record);
          tx.oncomplete = () => {
            database.close();
            resolve();
          };
          tx.onerror = () => reject(tx.error);
        };
      });
      const card = { id: `karta-${caseId}`, kind: 'recording', x: 0, y: 0, width: 320, height: 240, rotation: 0, z: 1, mediaId, title: 'Film', moments: [] };
      workspaceStore.getState().changeBoard((board) => ({ ...board, elements: [...board.elements, card] }));
      return { caseId, mediaId };
    },
    { name, size },
  );
}

async function openDrawer(page) {
  if (await page.locator('aside.drawer .cases-drawer').count()) return;
  await page.locator('.icon-rail [data-drawer="cases"]').click();
  await page.locator('aside.drawer .cases-drawer').waitFor();
}

const caseRow = (page, name) => page.locator('.case-row', { has: page.locator('.name', { hasText: name }) });

async function openMenu(row) {
  await row.getByRole('button', { name: 'Opcje' }).click();
}

describe('archive export in Chromium', () => {
  it('"Eksportuj quovra" downloads "quovra-<name>.zip" with the recording and the manifest', async () => {
    await app.withPage({ theme: 'pd' }, async (page) => {
      const { caseId, mediaId } = await seedCase(page, 'Napad na Bank', 300_000);
      await openDrawer(page);
      await openMenu(caseRow(page, 'Napad na Bank'));
      const download = page.waitForEvent('download');
      await caseRow(page, 'Napad na Bank').getByRole('menuitem', { name: 'Eksportuj quovra' }).click();
      const file = await download;
      assert.equal(file.suggestedFilename(), 'quovra-napad-na-bank.zip');
      const path = join(downloads, file.suggestedFilename());
      await file.saveAs(path);

      assert.match(execFileSync(outsideProgram('unzip'), ['-t', path], { encoding: 'utf8' }), /No errors detected/);
      const listing = execFileSync(outsideProgram('zipinfo'), [path], { encoding: 'utf8' })
        .split('\n')
        .map((line) => line.trim().split(/\s+/))
        .filter((fields) => fields.length >= 9 && /^(stor|def[NXFS])$/.test(fields[5]))
        .map((fields) => `${fields[5]} ${fields.slice(8).join(' ')}`);
      assert.deepEqual(listing, [`stor media/${mediaId}.mp4`, 'defN manifest.json']);

      const entries = unzipSync(new Uint8Array(readFileSync(path)));
      const recording = entries[`media/${mediaId}.mp4`];
      assert.equal(recording.length, 300_000);
      assert.ok(recording.every((value, index) => value === ((index * 7) & 0xff)));
      const manifest = JSON.parse(new TextDecoder().decode(entries['manifest.json']));
      assert.equal(manifest.scope, 'case');
      assert.deepEqual(manifest.data.cases.map((record) => record.id), [caseId]);
      assert.deepEqual(manifest.data.media.map((entry) => entry.file), [`media/${mediaId}.mp4`]);
    });
  });

  it('a recording that cannot be read once its entry has begun fails the export and saves nothing', async () => {
    await app.withPage({ theme: 'pd' }, async (page) => {
      await seedCase(page, 'Uszkodzone', 9 * 1048576);
      let started = 0;
      page.on('download', () => {
        started += 1;
      });
      // Every read past the first slice of 8 MiB fails: the entry is already begun.
      await page.evaluate(() => {
        const slice = Blob.prototype.slice;
        Blob.prototype.slice = function (start, end, type) {
          if (start >= 8388608) return { arrayBuffer: () => Promise.reject(new Error('odczyt przerwany')) };
          return slice.call(this, start, end, type);
        };
      });
      await openDrawer(page);
      await openMenu(caseRow(page, 'Uszkodzone'));
      await caseRow(page, 'Uszkodzone').getByRole('menuitem', { name: 'Eksportuj quovra' }).click();
      await page.locator('.toast-error', { hasText: 'Nie udało się wyeksportować.' }).waitFor();
      assert.equal(started, 0);
    });
  });

  it('takes screenshots of the case and board menus with their export entries in both themes', async () => {
    for (const theme of ['pd', 'crime']) {
      await app.withPage({ theme }, async (page) => {
        await page.evaluate(() => {
          const state = window.__shellHarness.workspaceStore.getState();
          const caseId = state.createCase('Napad na jubilera');
          state.openBoard(state.createBoard(caseId, 'Tablica główna'));
        });
        await openDrawer(page);
        await page.evaluate(() => document.fonts.ready);
        const row = caseRow(page, 'Napad na jubilera');
        await openMenu(row);
        await row.getByRole('menuitem', { name: 'Eksport ze stacjami BTS' }).waitFor();
        await page.screenshot({ path: join(screenDir, `case-menu-export-${theme}.png`) });
        await page.keyboard.press('Escape');
        const board = page.locator('.board-row', { has: page.locator('.name', { hasText: 'Tablica główna' }) });
        await openMenu(board);
        await board.getByRole('menuitem', { name: 'Eksportuj tablicę' }).waitFor();
        await page.screenshot({ path: join(screenDir, `board-menu-export-${theme}.png`) });
      });
    }
  });
});
