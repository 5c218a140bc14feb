// The context menu in Chromium with test items, on the shell harness: where
// it is placed at the window's edges, where a submenu opens, the keys inside
// it, and screenshots in both themes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startHarnessBrowser } from '../support/harness.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const screenDir = resolve(process.env.E2E_SCREENSHOT_DIR ?? join(tmpdir(), 'morvenna-shell-screens'));
const VIEWPORT = { width: 1280, height: 800 };

let app;

before(async () => {
  // One browser; a case gets a fresh page or one brought back to a fresh one's state.
  app = await startHarnessBrowser(join(here, 'harness/harness.tsx'), {
    prefix: 'morvenna-menu-harness-',
    ready: '.app-shell',
    reuse: true,
  });
});

after(async () => {
  await app?.close();
});

/** Runs `run`(page) on a page in the theme with one case and one open board. */
function withBoard(theme, run) {
  return app.withPage({ theme, viewport: VIEWPORT }, async (page) => {
    await page.evaluate(() => {
      const { workspaceStore, tabsStore } = window.__shellHarness;
      const ws = workspaceStore.getState();
      const boardId = ws.createBoard(ws.createCase('Sprawa'), 'Tablica');
      tabsStore.getState().openTab({ kind: 'board', id: boardId }, { newTab: false });
      ws.openBoard(boardId);
    });
    await run(page);
  });
}

/** Opens a menu of test items at the point; each item's run is logged in `window.__runs`. */
async function openMenu(page, x, y) {
  await page.evaluate(
    ({ x, y }) => {
      window.__runs = [];
      const item = (label, extra = {}) => ({ label, run: () => window.__runs.push(label), ...extra });
      window.__shellHarness.openContextMenu(x, y, [
        { label: 'Dodaj tutaj', icon: 'add', submenu: [item('Notatka', { icon: 'note', keys: 'N' }), item('Nagłówek', { keys: 'H' }), item('Zdjęcie…', { icon: 'images' })] },
        item('Wklej', { keys: 'Ctrl+V', disabled: true }),
        { separator: true },
        { label: 'Kolor', icon: 'palette', submenu: [item('czerwony', { swatch: '#c0392b' }), item('zielony', { swatch: '#2f6b3a' }), item('granatowy', { swatch: '#1b2f5e' })] },
        item('Zaznacz wszystko', { keys: 'Ctrl+A' }),
        item('Usuń', { icon: 'trash', keys: 'Del' }),
      ]);
    },
    { x, y },
  );
  const menu = page.getByTestId('context-menu');
  await menu.waitFor();
  return menu;
}

const focusedLabel = (page) => page.evaluate(() => document.activeElement?.querySelector('.ctx-label')?.textContent ?? null);
const box = (locator) => locator.evaluate((el) => el.getBoundingClientRect().toJSON());

describe('context menu', () => {
  it('stays 4 px inside the window at the right edge and above the top', () =>
    withBoard('pd', async (page) => {
      let menu = await openMenu(page, VIEWPORT.width - 10, 300);
      let rect = await box(menu);
      assert.equal(rect.right, VIEWPORT.width - 4);
      assert.equal(rect.top, 300);
      menu = await openMenu(page, 200, -20);
      rect = await box(menu);
      assert.equal(rect.top, 4);
      assert.equal(rect.left, 200);
      menu = await openMenu(page, 200, VIEWPORT.height - 5);
      rect = await box(menu);
      assert.equal(rect.bottom, VIEWPORT.height - 4);
    }));

  it('moves the focus with the arrows, wrapping from the last item, and keeps Tab inside', () =>
    withBoard('pd', async (page) => {
      await openMenu(page, 100, 100);
      assert.equal(await focusedLabel(page), 'Dodaj tutaj');
      await page.keyboard.press('End');
      assert.equal(await focusedLabel(page), 'Usuń');
      await page.keyboard.press('ArrowDown');
      assert.equal(await focusedLabel(page), 'Dodaj tutaj');
      // The disabled "Wklej" is passed over.
      await page.keyboard.press('ArrowDown');
      assert.equal(await focusedLabel(page), 'Kolor');
      await page.keyboard.press('Tab');
      await page.keyboard.press('Shift+Tab');
      assert.equal(await focusedLabel(page), 'Kolor');
      await page.keyboard.press('ArrowRight');
      await page.waitForFunction(() => document.activeElement?.textContent === 'czerwony');
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('Enter');
      await page.getByTestId('context-menu').waitFor({ state: 'detached' });
      assert.deepEqual(await page.evaluate(() => window.__runs), ['zielony']);
    }));

  it('keeps letter keys from the keyboard map while open', () =>
    withBoard('pd', async (page) => {
      const tool = () => page.evaluate(() => window.__shellHarness.workspaceStore.getState().tool);
      await openMenu(page, 100, 100);
      await page.keyboard.press('n');
      assert.equal(await tool(), 'select');
      await page.keyboard.press('Escape');
      await page.getByTestId('context-menu').waitFor({ state: 'detached' });
      // With the menu gone the same key reaches the map.
      await page.keyboard.press('n');
      assert.equal(await tool(), 'note');
    }));

  it('opens a submenu at the right edge to the left, and one near the bottom shifted up', () =>
    withBoard('pd', async (page) => {
      const menu = await openMenu(page, VIEWPORT.width - 10, 200);
      const parent = menu.locator('.ctx-item', { hasText: 'Kolor' });
      await parent.hover();
      const sub = menu.locator('.ctx-sub');
      await sub.waitFor();
      assert.match(await sub.getAttribute('class'), /\bflip\b/);
      const [parentBox, subBox] = [await box(parent), await box(sub)];
      assert.ok(subBox.right <= parentBox.left + 2.5, `${subBox.right} > ${parentBox.left + 2}`);
      assert.ok(subBox.left >= 4);

      await openMenu(page, 300, VIEWPORT.height - 60);
      const lower = page.getByTestId('context-menu');
      await lower.locator('.ctx-item', { hasText: 'Kolor' }).hover();
      const lowSub = lower.locator('.ctx-sub');
      await lowSub.waitFor();
      assert.doesNotMatch(await lowSub.getAttribute('class'), /\bflip\b/);
      assert.equal((await box(lowSub)).bottom, VIEWPORT.height - 4);
    }));

  it('closes on a wheel turn outside and gives the focus back', () =>
    withBoard('pd', async (page) => {
      await page.getByRole('button', { name: 'Więcej' }).focus();
      await openMenu(page, 400, 300);
      await page.mouse.wheel(0, 100);
      await page.getByTestId('context-menu').waitFor({ state: 'detached' });
      assert.equal(await page.evaluate(() => document.activeElement?.getAttribute('aria-label')), 'Więcej');
    }));
});

describe('screenshots', () => {
  it('shows the menu with an open submenu in both themes', async () => {
    mkdirSync(screenDir, { recursive: true });
    for (const theme of ['pd', 'crime']) {
      await withBoard(theme, async (page) => {
        await page.evaluate(() => document.fonts.ready);
        const menu = await openMenu(page, 500, 200);
        await menu.locator('.ctx-item', { hasText: 'Kolor' }).hover();
        await menu.locator('.ctx-sub').waitFor();
        await page.screenshot({ path: join(screenDir, `context-menu-${theme}.png`) });
      });
    }
  });
});
