// A case and a board created through the workspace store reach the browser's
// IndexedDB `quovrant` after the save delay and survive a reload.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { CHROMIUM_ARGS, chromiumPath } from '../support/chromium.mjs';
import { startHarness } from '../support/harness.mjs';
import { readTable } from '../support/localDatabase.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));

let browser;
let server;

before(async () => {
  server = await startHarness(join(here, 'harness/harness.ts'), 'morvenna-model-harness-');
  // Each test opens its own context: a fresh, empty IndexedDB.
  browser = await chromium.launch({ executablePath: chromiumPath(), args: CHROMIUM_ARGS, headless: true });
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function openHarness(context) {
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.morvennaWorkspace !== undefined);
  await page.evaluate(() => window.morvennaWorkspace.getState().init());
  return page;
}

describe('workspace persistence', () => {
  it('writes a new case and board about 500 ms later and reads them back after a reload', async () => {
    const context = await browser.newContext();
    const page = await openHarness(context);
    // Nothing is written at once: the boards are read in the same task as the edits, by a
    // transaction that comes before any write the save queue can start, however busy the machine.
    const { caseId, boardId, createdAt, statusAtOnce, boardsAtOnce } = await page.evaluate(async () => {
      const database = await new Promise((opened, failed) => {
        const request = indexedDB.open('quovrant');
        request.onsuccess = () => opened(request.result);
        request.onerror = () => failed(request.error);
      });
      const store = window.morvennaWorkspace.getState();
      const caseId = store.createCase('Napad na bank');
      const boardId = store.createBoard(caseId, 'Tablica główna');
      const createdAt = performance.now();
      const statusAtOnce = window.morvennaWorkspace.getState().saveStatus;
      const all = database.transaction('boards', 'readonly').objectStore('boards').getAll();
      const boardsAtOnce = await new Promise((read, failed) => {
        all.onsuccess = () => read(all.result);
        all.onerror = () => failed(all.error);
      });
      database.close();
      return { caseId, boardId, createdAt, statusAtOnce, boardsAtOnce };
    });
    assert.deepEqual(boardsAtOnce, []);
    assert.equal(statusAtOnce, 'saving');

    // The write comes after the save delay.
    await page.waitForFunction(() => window.morvennaWorkspace.getState().saveStatus === 'saved', null, {
      timeout: 60000,
    });
    const savedAfter = (await page.evaluate(() => performance.now())) - createdAt;
    assert.ok(savedAfter >= 450, `saved after ${savedAfter} ms`);
    const cases = await readTable(page, 'cases');
    const boards = await readTable(page, 'boards');
    assert.deepEqual(
      cases.map((record) => [record.id, record.name]),
      [[caseId, 'Napad na bank']],
    );
    assert.deepEqual(
      boards.map((record) => [record.id, record.caseId, record.name, record.parentBoardId]),
      [[boardId, caseId, 'Tablica główna', null]],
    );

    await page.reload();
    await page.waitForFunction(() => window.morvennaWorkspace !== undefined);
    const reloaded = await page.evaluate(async () => {
      const store = window.morvennaWorkspace;
      await store.getState().init();
      const state = store.getState();
      return { ready: state.ready, cases: state.cases.map((record) => record.name), boards: Object.keys(state.boards) };
    });
    assert.deepEqual(reloaded, { ready: true, cases: ['Napad na bank'], boards: [boardId] });
    await context.close();
  });
});
