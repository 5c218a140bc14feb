// The command palette, the settings dialog and the activity drawer in
// Chromium, on the shell harness: Enter pressed before the results caught up
// with the typing, the backdrop rule, activity entries opened in a new tab by
// Ctrl-click and by the middle button, and screenshots in both themes.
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
    prefix: 'morvenna-palette-harness-',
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

/** One case with the named boards, the first of them open; returns the board ids by name. */
function seed(page, boardNames, notesPerBoard = 0) {
  return page.evaluate(
    ({ names, notes }) => {
      const { workspaceStore } = window.__shellHarness;
      const ws = workspaceStore.getState();
      const caseId = ws.createCase('Sprawa Kowalskiego');
      const ids = {};
      for (const name of names) ids[name] = ws.createBoard(caseId, name);
      // Many note texts make every keystroke's search scan long enough for the results to lag.
      for (const id of Object.values(ids)) {
        const elements = Array.from({ length: notes }, (_, i) => ({
          id: `${id}-n${i}`,
          kind: 'note',
          x: (i % 50) * 10,
          y: Math.floor(i / 50) * 10,
          width: 180,
          height: 120,
          rotation: 0,
          z: i + 1,
          text: `notatka numer ${i} o planach na wieczór`,
          color: '#fff9c4',
        }));
        workspaceStore.setState({ boards: { ...workspaceStore.getState().boards, [id]: { ...workspaceStore.getState().boards[id], elements } } });
      }
      return { caseId, ids };
    },
    { names: boardNames, notes: notesPerBoard },
  );
}

const palette = (page) => page.getByRole('dialog', { name: 'Szukaj' });

async function openPalette(page) {
  await page.getByRole('button', { name: 'Szukaj' }).click();
  await palette(page).waitFor();
}

describe('command palette', () => {
  it('Enter pressed right after fast typing opens the first result for the whole text', () =>
    withTheme('pd', async (page) => {
      await seed(page, ['Plan A', 'Plan B'], 4000);
      await openPalette(page);
      const input = page.getByRole('combobox', { name: 'Szukaj quovr, osób, miejsc i poleceń' });
      assert.equal(await page.evaluate(() => document.activeElement?.getAttribute('role')), 'combobox');
      // "plan" alone would open "Plan A"; the whole text names "Plan B".
      await input.pressSequentially('plan b');
      await page.keyboard.press('Enter');
      await palette(page).waitFor({ state: 'detached' });
      await expectTabs(page, ['Plan B*']);
    }));

  it('a press that starts in the dialog and ends on the backdrop keeps it open; one on the backdrop closes it', () =>
    withTheme('pd', async (page) => {
      await openPalette(page);
      const box = await page.locator('.cmdk-foot').boundingBox();
      await page.mouse.move(box.x + 20, box.y + box.height / 2);
      await page.mouse.down();
      await page.mouse.move(30, 770, { steps: 4 });
      await page.mouse.up();
      assert.equal(await palette(page).count(), 1);
      await page.mouse.click(30, 770);
      await palette(page).waitFor({ state: 'detached' });
    }));
});

describe('activity drawer', () => {
  it('a Ctrl-click or a middle click on an entry opens its board in a new tab', () =>
    withTheme('pd', async (page) => {
      const { caseId, ids } = await seed(page, ['Tablica A', 'Tablica B', 'Tablica C']);
      await page.evaluate(
        ({ caseId, ids }) => {
          const { tabsStore, activityLogStore } = window.__shellHarness;
          tabsStore.getState().openTab({ kind: 'board', id: ids['Tablica A'] }, { newTab: false });
          const log = activityLogStore.getState();
          log.add({ label: 'Dodano notatkę w C', doc: { kind: 'board', id: ids['Tablica C'] }, caseId });
          log.seal();
          log.add({ label: 'Dodano notatkę w B', doc: { kind: 'board', id: ids['Tablica B'] }, caseId });
        },
        { caseId, ids },
      );
      await expectTabs(page, ['Tablica A*']);
      const item = (label) => page.locator('.activity-item', { hasText: label });
      await page.locator('.icon-rail [data-drawer="activity"]').click();
      await item('Dodano notatkę w B').click({ modifiers: ['Control'] });
      await expectTabs(page, ['Tablica A', 'Tablica B*']);
      await page.locator('aside.drawer').waitFor({ state: 'detached' });
      await page.locator('.icon-rail [data-drawer="activity"]').click();
      await item('Dodano notatkę w C').click({ button: 'middle' });
      await expectTabs(page, ['Tablica A', 'Tablica B', 'Tablica C*']);
      // A plain click replaces the active tab.
      await page.locator('.icon-rail [data-drawer="activity"]').click();
      await item('Dodano notatkę w B').click();
      await expectTabs(page, ['Tablica A', 'Tablica B*', 'Tablica C']);
    }));
});

describe('screenshots', () => {
  it('shows the palette, the settings and the activity drawer in both themes', async () => {
    for (const theme of ['pd', 'crime']) {
      await withTheme(theme, async (page) => {
        const { caseId, ids } = await seed(page, ['Plan miasta', 'Przesłuchania', 'Plan akcji']);
        await page.evaluate(
          ({ caseId, ids }) => {
            const { tabsStore, activityLogStore, personsStore } = window.__shellHarness;
            tabsStore.getState().openTab({ kind: 'board', id: ids['Plan miasta'] }, { newTab: false });
            personsStore.getState().createPerson({ firstName: 'Paweł', lastName: 'Planowski', family: 'Planowscy' });
            personsStore.getState().createPerson({ firstName: 'Anna', lastName: 'Nowak', phones: [{ number: '600-100-200' }] });
            const log = activityLogStore.getState();
            log.add({ label: 'Dodano osobę „Anna Nowak”', registry: { kind: 'person', id: 'x' } });
            log.seal();
            log.add({ label: 'Dodano notatkę „alibi”', doc: { kind: 'board', id: ids['Przesłuchania'] }, caseId });
            log.seal();
            log.add({ label: 'Przesunięto kartę osoby „Paweł Planowski”', doc: { kind: 'board', id: ids['Plan miasta'] }, caseId });
          },
          { caseId, ids },
        );
        await page.evaluate(() => document.fonts.ready);
        await openPalette(page);
        await page.getByRole('combobox').fill('pla');
        await page.locator('.cmdk-item').first().waitFor();
        await page.keyboard.press('ArrowDown');
        await page.screenshot({ path: join(screenDir, `palette-${theme}.png`) });
        await page.keyboard.press('Escape');
        await palette(page).waitFor({ state: 'detached' });

        await page.getByRole('button', { name: 'Ustawienia' }).click();
        const settings = page.getByRole('dialog', { name: 'Ustawienia' });
        await settings.waitFor();
        assert.equal(await page.evaluate(() => document.activeElement?.textContent), 'Zamknij');
        await page.screenshot({ path: join(screenDir, `settings-${theme}.png`) });
        await page.keyboard.press('Escape');
        await settings.waitFor({ state: 'detached' });

        await page.locator('.icon-rail [data-drawer="activity"]').click();
        await page.locator('.activity-item').first().waitFor();
        await page.screenshot({ path: join(screenDir, `activity-${theme}.png`) });
      });
    }
  });
});
