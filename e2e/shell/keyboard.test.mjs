// The window's key handler in Chromium, on the shell harness: the palette
// chord from a text field and over another dialog, the drawer digits, and
// presentation mode entered, stepped through and left with keys.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startHarnessBrowser } from '../support/harness.mjs';
import { expectTabs } from '../support/tabs.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));

let app;

before(async () => {
  // One browser; a case gets a fresh page or one brought back to a fresh one's state.
  app = await startHarnessBrowser(join(here, 'harness/harness.tsx'), {
    prefix: 'morvenna-keys-harness-',
    ready: '.app-shell',
    reuse: true,
  });
});

after(async () => {
  await app?.close();
});

/** Runs `run`(page) on a page with one case of three boards, the first open in a tab. */
function withCase(run) {
  return app.withPage({}, async (page) => {
    await page.evaluate(() => {
      const { workspaceStore, tabsStore } = window.__shellHarness;
      const ws = workspaceStore.getState();
      const caseId = ws.createCase('Sprawa');
      const first = ws.createBoard(caseId, 'Pierwsza');
      ws.createBoard(caseId, 'Druga');
      ws.createBoard(caseId, 'Trzecia');
      tabsStore.getState().openTab({ kind: 'board', id: first }, { newTab: false });
    });
    await expectTabs(page, ['Pierwsza*']);
    await run(page);
  });
}

const palette = (page) => page.getByRole('dialog', { name: 'Szukaj' });

describe('keys', () => {
  it('Ctrl+K opens the palette from a text field, closes it from its own field, and does nothing over the settings', () =>
    withCase(async (page) => {
      await page.keyboard.press('1');
      const showClosed = page.getByRole('checkbox', { name: 'Pokaż zamknięte' });
      await showClosed.focus();
      await page.keyboard.press('Control+K');
      await palette(page).waitFor();
      await page.keyboard.type('dru');
      assert.equal(await page.evaluate(() => document.activeElement?.getAttribute('role')), 'combobox');
      await page.keyboard.press('Control+K');
      await palette(page).waitFor({ state: 'detached' });

      await page.getByRole('button', { name: 'Ustawienia' }).click();
      const settings = page.getByRole('dialog', { name: 'Ustawienia' });
      await settings.waitFor();
      await page.keyboard.press('Control+K');
      // The key went through the whole handler, which left the palette closed.
      assert.equal(await page.evaluate(() => window.__shellHarness.paletteStore.getState().open), false);
      assert.equal(await palette(page).count(), 0);
      await settings.waitFor();
    }));

  it('Alt+W closes the active tab, not while typing in a field', () =>
    withCase(async (page) => {
      await page.evaluate(() => {
        const { workspaceStore, tabsStore } = window.__shellHarness;
        const second = Object.values(workspaceStore.getState().boards).find((board) => board.name === 'Druga');
        tabsStore.getState().openTab({ kind: 'board', id: second.id }, { newTab: true });
      });
      await expectTabs(page, ['Pierwsza', 'Druga*']);
      await page.keyboard.press('1');
      await page.getByRole('checkbox', { name: 'Pokaż zamknięte' }).focus();
      await page.keyboard.press('Alt+W');
      await page.keyboard.press('Escape');
      await page.locator('aside.drawer').waitFor({ state: 'detached' });
      await expectTabs(page, ['Pierwsza', 'Druga*']);
      await page.keyboard.press('Alt+W');
      await expectTabs(page, ['Pierwsza*']);
    }));

  it('Delete deletes the selection from the page body, never from a focused button', () =>
    withCase(async (page) => {
      const count = () =>
        page.evaluate(() => {
          const { boards, activeBoardId } = window.__shellHarness.workspaceStore.getState();
          return boards[activeBoardId].elements.length;
        });
      await page.evaluate(() => {
        const { workspaceStore } = window.__shellHarness;
        const note = { id: 'n1', kind: 'note', x: 100, y: 100, width: 200, height: 140, rotation: 0, z: 1, text: 'ślad', font: 'caveat', color: '#fff59d', mentions: [], places: [] };
        workspaceStore.getState().changeBoard((board) => ({ ...board, elements: [note] }));
        workspaceStore.getState().setSelection(['n1']);
      });
      await page.getByRole('button', { name: 'Szukaj' }).focus();
      await page.keyboard.press('Delete');
      assert.equal(await count(), 1);
      await page.evaluate(() => document.activeElement.blur());
      await page.keyboard.press('Delete');
      await page.waitForFunction(() => {
        const { boards, activeBoardId } = window.__shellHarness.workspaceStore.getState();
        return boards[activeBoardId].elements.length === 0;
      });
    }));

  it('digit 7 toggles the recordings drawer, digit 1 the case drawer', () =>
    withCase(async (page) => {
      const drawer = () => page.evaluate(() => window.__shellHarness.shellStore.getState().open);
      await page.keyboard.press('7');
      await page.waitForFunction(() => window.__shellHarness.shellStore.getState().open === 'recordings');
      await page.keyboard.press('1');
      await page.waitForFunction(() => window.__shellHarness.shellStore.getState().open === 'cases');
      await page.keyboard.press('1');
      await page.waitForFunction(() => window.__shellHarness.shellStore.getState().open === null);
      assert.equal(await drawer(), null);
    }));

  it('F presents the open board; the arrows step through the boards; N does nothing; Escape leaves', () =>
    withCase(async (page) => {
      const presenting = () => page.evaluate(() => window.__shellHarness.presentationStore.getState().on);
      await page.keyboard.press('7');
      await page.locator('aside.drawer').waitFor();
      await page.keyboard.press('f');
      await page.waitForFunction(() => window.__shellHarness.presentationStore.getState().on);
      // The rail, the tabs and the drawer are hidden while presenting.
      await page.locator('aside.drawer').waitFor({ state: 'detached' });
      assert.equal(await page.locator('.icon-rail').count(), 0);
      const active = () =>
        page.evaluate(() => {
          const { workspaceStore } = window.__shellHarness;
          const { boards, activeBoardId } = workspaceStore.getState();
          return boards[activeBoardId].name;
        });
      await page.keyboard.press('ArrowRight');
      await page.waitForFunction(() => {
        const { boards, activeBoardId } = window.__shellHarness.workspaceStore.getState();
        return boards[activeBoardId].name === 'Druga';
      });
      await page.keyboard.press('n');
      assert.equal(await page.evaluate(() => window.__shellHarness.workspaceStore.getState().tool), 'select');
      await page.keyboard.press('ArrowLeft');
      await page.waitForFunction(() => {
        const { boards, activeBoardId } = window.__shellHarness.workspaceStore.getState();
        return boards[activeBoardId].name === 'Pierwsza';
      });
      // On the first board there is nothing before it.
      await page.keyboard.press('ArrowLeft');
      assert.equal(await active(), 'Pierwsza');
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => !window.__shellHarness.presentationStore.getState().on);
      assert.equal(await presenting(), false);
      await page.locator('.icon-rail').waitFor();
      await expectTabs(page, ['Pierwsza*']);
    }));
});
