// The case drawer, the new-case dialog and the document tabs in Chromium, on
// the shell harness (the application root with its stores on the window):
// making a case and its boards, renaming, deleting, undoing a sub-board's
// card, reordering tabs by dragging, a reload that keeps tree and tabs, the
// "Zabójstwo" template, and screenshots of the drawer and tabs in both themes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startHarnessBrowser } from '../support/harness.mjs';
import { expectTabs } from '../support/tabs.mjs';
import { screenshotDir } from '../support/screenshots.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const screenDir = screenshotDir('shell');

let app;

before(async () => {
  // One browser; a case gets a fresh page or one brought back to a fresh one's state.
  app = await startHarnessBrowser(join(here, 'harness/harness.tsx'), {
    prefix: 'morvenna-cases-harness-',
    ready: '.app-shell',
    reuse: true,
  });
});

after(async () => {
  await app?.close();
});

/** Runs `run`(page) on a page in the theme. */
function withTheme(theme, run) {
  return app.withPage({ theme }, run);
}

const drawer = (page) => page.locator('aside.drawer .cases-drawer');

async function openDrawer(page) {
  if (await drawer(page).count()) return;
  await page.locator('.icon-rail [data-drawer="cases"]').click();
  await drawer(page).waitFor();
}

const boardRow = (page, name) => page.locator('.board-row', { has: page.locator('.name', { hasText: new RegExp(`^${name}$`) }) });

async function choose(row, label) {
  await row.getByRole('button', { name: 'Opcje' }).click();
  await row.getByRole('menuitem', { name: label, exact: true }).click();
}

/** The tree as "name@depth" rows, from the drawer. */
const tree = (page) =>
  page.locator('.board-row').evaluateAll((rows) =>
    rows.map((row) => {
      let depth = 0;
      for (let node = row.closest('.board-list'); node; node = node.parentElement?.closest('.board-list')) depth += 1;
      return `${row.querySelector('.name')?.textContent}@${depth - 1}`;
    }),
  );

const tabs = (page) =>
  page.locator('.tab').evaluateAll((nodes) =>
    nodes.map((tab) => `${tab.querySelector('.tab-name').textContent}${tab.classList.contains('active') ? '*' : ''}`),
  );

const activeElements = (page) =>
  page.evaluate(() => {
    const { workspaceStore } = window.__shellHarness;
    const state = workspaceStore.getState();
    return state.boards[state.activeBoardId]?.elements ?? null;
  });

async function createCase(page, name, template) {
  await openDrawer(page);
  await page.getByRole('button', { name: '+ Nowe quovra' }).click();
  const dialog = page.getByRole('dialog', { name: 'Nowe quovra' });
  await dialog.getByLabel('Nazwa quovr').fill(name);
  if (template) await dialog.getByRole('button', { name: new RegExp(`^${template}`) }).click();
  else await dialog.getByLabel('Nazwa quovr').press('Enter');
  await dialog.waitFor({ state: 'detached' });
}

describe('case drawer and tabs', () => {
  it('makes a case with boards and a sub-board, renames, deletes; a reload shows the same tree and tabs', () =>
    withTheme('pd', async (page) => {
      await page.getByRole('button', { name: 'Otwórz Quovra (1)' }).click();
      await createCase(page, 'Sprawa Kowalskiego');
      await page.locator('.case-row .name', { hasText: 'Sprawa Kowalskiego' }).waitFor();
      await expectTabs(page, ['Tablica główna*']);

      await choose(page.locator('.case-row'), 'Nowa tablica');
      await boardRow(page, 'Tablica').waitFor();
      // Opened from the drawer's menu: it takes the active tab's place.
      await expectTabs(page, ['Tablica*']);
      await boardRow(page, 'Tablica główna').locator('.name').click({ modifiers: ['Control'] });
      await expectTabs(page, ['Tablica', 'Tablica główna*']);

      await openDrawer(page);
      await choose(boardRow(page, 'Tablica główna'), 'Nowa podtablica');
      await boardRow(page, 'Podtablica').waitFor();
      assert.deepEqual(await tree(page), ['Tablica główna@0', 'Podtablica@1', 'Tablica@0']);
      const parentCards = await activeElements(page);
      assert.deepEqual(parentCards.map((e) => e.kind), ['boardLink']);
      const undo = page.getByRole('button', { name: 'Cofnij' });
      await undo.click();
      assert.deepEqual(await activeElements(page), []);
      assert.equal(await undo.isDisabled(), true);

      await choose(boardRow(page, 'Podtablica'), 'Otwórz w nowej karcie');
      await expectTabs(page, ['Tablica', 'Tablica główna', 'Podtablica*']);

      await openDrawer(page);
      await choose(boardRow(page, 'Tablica'), 'Zmień nazwę');
      const field = page.getByRole('textbox', { name: 'Nazwa' });
      await field.fill('Dowody rzeczowe');
      await field.press('Enter');
      await boardRow(page, 'Dowody rzeczowe').waitFor();
      // Losing the focus finishes without a change.
      await choose(boardRow(page, 'Dowody rzeczowe'), 'Zmień nazwę');
      await field.fill('Nie tak');
      await page.locator('aside.drawer .drawer-head h2').click();
      await field.waitFor({ state: 'detached' });
      await boardRow(page, 'Dowody rzeczowe').waitFor();
      await expectTabs(page, ['Dowody rzeczowe', 'Tablica główna', 'Podtablica*']);

      await choose(boardRow(page, 'Dowody rzeczowe'), 'Usuń');
      const prompt = page.getByRole('dialog', { name: 'Potwierdzenie' });
      assert.equal(await prompt.locator('p').textContent(), 'Usunąć „Dowody rzeczowe”? Tej operacji nie można cofnąć.');
      await prompt.getByRole('button', { name: 'Usuń' }).click();
      await boardRow(page, 'Dowody rzeczowe').waitFor({ state: 'detached' });
      await expectTabs(page, ['Tablica główna', 'Podtablica*']);

      // A tab dragged onto the end zone moves to the end.
      await page.locator('.tab').first().dragTo(page.locator('.tab-end'));
      await expectTabs(page, ['Podtablica*', 'Tablica główna']);

      const treeBefore = await tree(page);
      await page.evaluate(() => window.__shellHarness.workspaceStore.getState().flushSaves());
      await page.reload();
      await page.locator('.app-shell').waitFor();
      await expectTabs(page, ['Podtablica*', 'Tablica główna']);
      await openDrawer(page);
      assert.deepEqual(await tree(page), treeBefore);
      assert.deepEqual(treeBefore, ['Tablica główna@0', 'Podtablica@1']);
    }));

  it('"Zabójstwo" lays out four headings and a chronicle card, with nothing to undo', () =>
    withTheme('pd', async (page) => {
      await createCase(page, '  Zabójstwo w porcie ', 'Zabójstwo');
      // The drawer stays open and the main board is open in a tab.
      await drawer(page).waitFor();
      await page.locator('.case-row .name', { hasText: 'Zabójstwo w porcie' }).waitFor();
      await expectTabs(page, ['Tablica główna*']);
      const cards = (await activeElements(page)).map((e) => [e.kind, e.text ?? e.title, e.x, e.y]);
      assert.deepEqual(cards, [
        ['heading', 'Ofiara', 0, 0],
        ['heading', 'Podejrzani', 420, 0],
        ['heading', 'Świadkowie', 0, 260],
        ['heading', 'Dowody', 420, 260],
        ['chronicleCard', 'Kronika', 0, 520],
      ]);
      assert.equal(await page.getByRole('button', { name: 'Cofnij' }).isDisabled(), true);
    }));

  it('a board row drags its id as application/x-quovra-board', () =>
    withTheme('pd', async (page) => {
      await createCase(page, 'Sprawa');
      await openDrawer(page);
      // A drop zone standing in for a board records what a real drag brings.
      await page.evaluate(() => {
        const zone = document.createElement('div');
        zone.id = 'drop-probe';
        zone.style.cssText = 'position:fixed;right:20px;bottom:20px;width:200px;height:200px;z-index:5000';
        zone.addEventListener('dragover', (event) => event.preventDefault());
        zone.addEventListener('drop', (event) => {
          event.preventDefault();
          const transfer = event.dataTransfer;
          window.__dropped = {
            types: [...transfer.types],
            effect: transfer.effectAllowed,
            value: transfer.getData('application/x-quovra-board'),
          };
        });
        document.body.append(zone);
      });
      await boardRow(page, 'Tablica główna').locator('.name').dragTo(page.locator('#drop-probe'));
      await page.waitForFunction(() => window.__dropped !== undefined);
      const carried = await page.evaluate(() => window.__dropped);
      const boardId = await page.evaluate(() => window.__shellHarness.workspaceStore.getState().activeBoardId);
      assert.deepEqual(carried, { types: ['application/x-quovra-board'], effect: 'copy', value: boardId });
    }));

  it('takes screenshots of the drawer, the tabs and the document menu in both themes', async () => {
    for (const theme of ['pd', 'crime']) {
      await withTheme(theme, async (page) => {
        await page.evaluate(() => {
          const { workspaceStore } = window.__shellHarness;
          const s = workspaceStore.getState();
          const heist = s.createCase('Napad na jubilera');
          const gang = s.createCase('Gang z Vespucci');
          const old = s.createCase('Stara sprawa');
          s.updateCase(heist, { status: 'active', priority: 'high' });
          s.updateCase(old, { status: 'closed', priority: 'low' });
          const main = s.createBoard(heist, 'Tablica główna');
          s.createBoard(heist, 'Świadkowie i podejrzani z długą nazwą tablicy');
          const cameras = s.createBoard(heist, 'Monitoring', main);
          s.createBoard(heist, 'Nagrania z kamer', cameras);
          s.createBoard(gang, 'Członkowie');
          s.createBoard(old, 'Archiwum');
          s.openBoard(main);
        });
        await openDrawer(page);
        for (const name of ['Monitoring', 'Członkowie', 'Nagrania z kamer']) {
          await openDrawer(page);
          await boardRow(page, name).locator('.name').click({ modifiers: ['Control'] });
        }
        await expectTabs(page, ['Tablica główna', 'Monitoring', 'Członkowie', 'Nagrania z kamer*']);
        await openDrawer(page);
        await page.evaluate(() => document.fonts.ready);
        await page.mouse.move(900, 600);
        await page.screenshot({ path: join(screenDir, `cases-drawer-${theme}.png`) });
        await page.locator('.top-bar').screenshot({ path: join(screenDir, `tab-bar-${theme}.png`) });
        await page.locator('.tab.active').getByRole('button', { name: 'Przełącz dokument' }).click();
        await page.getByRole('menu', { name: 'Dokumenty quovr' }).waitFor();
        await page.screenshot({ path: join(screenDir, `doc-menu-${theme}.png`) });
        await page.keyboard.press('Escape');
        await choose(page.locator('.case-row').first(), 'Status ▸');
        await page.screenshot({ path: join(screenDir, `case-menu-${theme}.png`) });
      });
    }
  });
});
