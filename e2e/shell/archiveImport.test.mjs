// The archive import in Chromium, on the shell harness: a board archive
// chosen in the hidden file input waits in the target dialog, which Escape
// cancels and "Importuj" sends into an existing case; the palette's
// "Importuj…" opens the file chooser, and one case archive chosen there twice
// is imported twice; screenshots of the target dialog in both themes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { strToU8, zipSync } from 'fflate';
import { startHarnessBrowser } from '../support/harness.mjs';
import { screenshotDir } from '../support/screenshots.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const screenDir = screenshotDir('shell');

let app;
let files;

const note = (id, text) => ({ id, kind: 'note', x: 40, y: 40, width: 200, height: 120, rotation: 0, z: 1, text, font: 'caveat', color: '#fff6a8' });

/** An archive of one case "Sprawa z archiwum" and its board "Tablica z archiwum", of the given scope. */
function archiveFile(name, scope) {
  const caseRecord = { id: 'archive-case', name: 'Sprawa z archiwum', description: '', status: 'active', createdAt: 1, updatedAt: 2 };
  const board = {
    id: 'archive-board',
    caseId: 'archive-case',
    parentBoardId: null,
    name: 'Tablica z archiwum',
    elements: [note('archive-note', 'Z archiwum')],
    viewport: { x: 0, y: 0, scale: 1 },
    createdAt: 1,
    updatedAt: 2,
  };
  const manifest = {
    format: 'quovrant',
    version: 1,
    exportedAt: '2024-05-01T10:00:00.000Z',
    scope,
    data: { cases: [caseRecord], boards: [board], events: [], images: [], media: [] },
  };
  const path = join(files, name);
  writeFileSync(path, zipSync({ 'manifest.json': strToU8(JSON.stringify(manifest)) }));
  return path;
}

before(async () => {
  app = await startHarnessBrowser(join(here, 'harness/harness.tsx'), {
    prefix: 'morvenna-archive-import-harness-',
    ready: '.app-shell',
    reuse: true,
  });
  files = mkdtempSync(join(tmpdir(), 'morvenna-archive-import-'));
});

after(async () => {
  await app?.close();
  if (files) rmSync(files, { recursive: true, force: true });
});

const dialog = (page) => page.getByRole('dialog', { name: 'Import tablicy' });

/** The cases of the page with the names of their boards. */
const casesWithBoards = (page) =>
  page.evaluate(() => {
    const { cases, boards } = window.__shellHarness.workspaceStore.getState();
    return cases.map((record) => ({
      name: record.name,
      boards: Object.values(boards).filter((board) => board.caseId === record.id).map((board) => board.name).sort(),
    }));
  });

const makeCase = (page, name) =>
  page.evaluate((caseName) => {
    const state = window.__shellHarness.workspaceStore.getState();
    const caseId = state.createCase(caseName);
    state.openBoard(state.createBoard(caseId, 'Tablica główna'));
  }, name);

describe('archive import in Chromium', () => {
  it('a board archive waits in the target dialog: Escape cancels, "Importuj" puts it into the chosen case', async () => {
    const board = archiveFile('tablica.zip', 'board');
    await app.withPage({ theme: 'pd' }, async (page) => {
      await makeCase(page, 'Napad na bank');
      await page.setInputFiles('[data-testid="import-input"]', board);
      await dialog(page).waitFor();
      const select = page.getByRole('combobox', { name: 'Quovra' });
      assert.equal(await page.evaluate(() => document.activeElement?.getAttribute('aria-label')), 'Quovra');
      assert.deepEqual(await select.locator('option').allTextContents(), ['Nowe quovra', 'Napad na bank']);
      await page.keyboard.press('Escape');
      await dialog(page).waitFor({ state: 'detached' });
      assert.equal(await page.locator('.toast').count(), 0);

      // The same file again: the input was cleared, so the choice counts.
      await page.setInputFiles('[data-testid="import-input"]', board);
      await dialog(page).waitFor();
      await select.selectOption({ label: 'Napad na bank' });
      await dialog(page).getByRole('button', { name: 'Importuj' }).click();
      await page.locator('.toast', { hasText: 'Zaimportowano.' }).waitFor();
      assert.deepEqual(await casesWithBoards(page), [{ name: 'Napad na bank', boards: ['Tablica główna', 'Tablica z archiwum'] }]);
    });
  });

  it('the palette\'s "Importuj…" opens the file chooser, and one case archive chosen twice is imported twice', async () => {
    const archive = archiveFile('quovra.zip', 'case');
    await app.withPage({ theme: 'pd' }, async (page) => {
      // Playwright asks the browser to hand over file choosers once the first
      // listener is added, without waiting for the answer: added here, the
      // request is through long before the first choice.
      page.on('filechooser', () => {});
      for (const times of [1, 2]) {
        await page.getByRole('button', { name: 'Szukaj' }).click();
        await page.getByRole('dialog', { name: 'Szukaj' }).waitFor();
        await page.getByRole('combobox').pressSequentially('Importuj');
        await page.getByRole('option', { name: /Importuj…/ }).waitFor();
        const chooser = page.waitForEvent('filechooser');
        await page.keyboard.press('Enter');
        await (await chooser).setFiles(archive);
        await page.waitForFunction(
          (count) => window.__shellHarness.workspaceStore.getState().cases.length === count,
          times,
        );
      }
      assert.deepEqual(await casesWithBoards(page), [
        { name: 'Sprawa z archiwum', boards: ['Tablica z archiwum'] },
        { name: 'Sprawa z archiwum', boards: ['Tablica z archiwum'] },
      ]);
      assert.equal(await page.locator('.toast', { hasText: 'Zaimportowano.' }).count() > 0, true);
      assert.equal(await page.locator('.toast-error').count(), 0);
    });
  });

  it('takes screenshots of the target dialog in both themes', async () => {
    const board = archiveFile('zrzut.zip', 'board');
    for (const theme of ['pd', 'crime']) {
      await app.withPage({ theme }, async (page) => {
        await makeCase(page, 'Napad na jubilera');
        await makeCase(page, 'Zaginięcie w porcie');
        await page.setInputFiles('[data-testid="import-input"]', board);
        await dialog(page).waitFor();
        await page.evaluate(() => document.fonts.ready);
        await page.screenshot({ path: join(screenDir, `import-target-dialog-${theme}.png`) });
      });
    }
  });
});
