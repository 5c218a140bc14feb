// What acts on the selection of the board canvas, in Chromium: the
// quick-actions bar (its buttons on a narrow canvas, hiding while the wheel
// turns, its colour popover in both themes), the move handle of a selected
// window, dragged as one undo step, and the context menus (a right click
// inside a selection of several keeps it; the keyboard opens the menu at the
// first card's turned bounds and swallows the pointer menu that follows).
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { screenshotDir } from '../support/screenshots.mjs';
import {
  activeBoard,
  cardCentre,
  expectSelection,
  seedBoard,
  setSelection,
  startBoardHarness,
} from './boardHarness.mjs';

const screenDir = screenshotDir('quick-actions');

let harness;
before(async () => {
  harness = await startBoardHarness();
});
after(async () => {
  await harness?.close();
});

const withPage = (options, run) => harness.withPage(options, run);

const note = (id, x, y, extra = {}) => ({
  id, kind: 'note', x, y, width: 220, height: 160, font: 'patrick-hand', color: '#fff9c4', text: `Notatka ${id}`, ...extra,
});
const mapWindow = (id, x, y) => ({
  id, kind: 'mapWindow', x, y, width: 300, height: 220, mapId: 'brak', view: { center: { x: 0, y: 0 }, zoom: 1 },
});

const elementOf = async (page, id) => (await activeBoard(page)).elements.find((el) => el.id === id);
const barLabels = (page) =>
  page.getByTestId('quick-actions').locator('.qa-btn').evaluateAll((buttons) => buttons.map((b) => b.getAttribute('aria-label')));

const NOTE_ACTIONS = ['Kolor', 'Notatka', 'Poprowadź nitkę', 'Duplikuj', 'Wyżej', 'Niżej', 'Usuń', 'Więcej właściwości'];

describe('quick-actions bar', () => {
  it('offers the text-size buttons on a wide canvas and drops them first on a narrow one', async () => {
    for (const [width, expected] of [
      [1280, ['Kolor', 'Notatka', 'Poprowadź nitkę', 'Mniejszy tekst', 'Większy tekst', ...NOTE_ACTIONS.slice(3)]],
      [700, NOTE_ACTIONS],
    ]) {
      await withPage({ viewport: { width, height: 800 } }, async (page) => {
        await seedBoard(page, [note('a', 200, 260)]);
        await setSelection(page, ['a']);
        await page.getByTestId('quick-actions').waitFor();
        // The bar measures itself after its first render; wait for the list it settles on.
        await page.waitForFunction(
          (want) =>
            JSON.stringify(
              [...document.querySelectorAll('[data-testid="quick-actions"] .qa-btn')].map((b) => b.getAttribute('aria-label')),
            ) === JSON.stringify(want),
          expected,
        );
        assert.deepEqual(await barLabels(page), expected);
      });
    }
  });

  it('hides while the wheel turns over the canvas and returns 250 ms after the last notch', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [note('a', 300, 300)]);
      await setSelection(page, ['a']);
      const bar = page.getByTestId('quick-actions');
      await bar.waitFor();
      const canvas = await page.getByTestId('board-canvas').boundingBox();
      await page.mouse.move(canvas.x + 150, canvas.y + 150);
      const turned = Date.now();
      await page.mouse.wheel(0, 100);
      await bar.waitFor({ state: 'detached' });
      await bar.waitFor();
      assert.ok(Date.now() - turned >= 250, 'the bar came back before 250 ms');
      // Placed anew beside the zoomed card.
      const box = await bar.boundingBox();
      const card = await cardCentre(page, 'a');
      assert.ok(Math.abs(box.x + box.width / 2 - card.x) < 10);
    });
  });

  it('toggles the colour popover of a note, which sets the colour and closes on Escape', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [note('a', 300, 300)]);
      await setSelection(page, ['a']);
      const toggle = page.getByRole('button', { name: 'Kolor', exact: true });
      await toggle.click();
      const popover = page.getByTestId('quick-actions').getByRole('group', { name: 'Kolor' });
      await popover.waitFor();
      assert.equal(await toggle.getAttribute('aria-pressed'), 'true');
      assert.equal(await popover.getByRole('button', { name: 'Kolor #fff9c4' }).getAttribute('aria-pressed'), 'true');
      await popover.getByRole('button', { name: 'Kolor #dbeafe' }).click();
      assert.equal((await elementOf(page, 'a')).color, '#dbeafe');
      await page.keyboard.press('Escape');
      await popover.waitFor({ state: 'detached' });
      // Escape went to the popover only: the selection stays.
      assert.deepEqual(await page.evaluate(() => window.__boardHarness.workspaceStore.getState().selection), ['a']);
    });
  });

  it('opens the element menu with "Właściwości…" first, 4 px under "Więcej właściwości"', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [note('a', 300, 300)]);
      await setSelection(page, ['a']);
      const more = page.getByRole('button', { name: 'Więcej właściwości' });
      await more.click();
      const menu = page.getByTestId('context-menu');
      await menu.waitFor();
      const [button, box] = [await more.boundingBox(), await menu.boundingBox()];
      assert.ok(Math.abs(box.x - button.x) < 1 && Math.abs(box.y - (button.y + button.height + 4)) < 1);
      const labels = await menu.locator('.ctx-label').allTextContents();
      assert.deepEqual(labels.slice(0, 3), ['Właściwości…', 'Notatka', 'Nitka z tego elementu']);
    });
  });

  for (const theme of ['pd', 'crime']) {
    it(`shows a note's bar with its colour popover and a thread's in the ${theme} theme`, async () => {
      await withPage({ theme }, async (page) => {
        await seedBoard(page, [
          note('a', 200, 320),
          note('b', 700, 360, { color: theme === 'pd' ? '#dbeafe' : '#d9c48a' }),
          { id: 't', kind: 'connection', fromId: 'a', toId: 'b', color: '#1f6fd0', label: '' },
        ]);
        await setSelection(page, ['a']);
        await page.getByRole('button', { name: 'Kolor', exact: true }).click();
        await page.getByTestId('quick-actions').getByRole('group', { name: 'Kolor' }).waitFor();
        await page.screenshot({ path: join(screenDir, `note-colour-${theme}.png`) });
        await setSelection(page, ['t']);
        await page.getByRole('button', { name: 'Kolor', exact: true }).click();
        const swatches = page.getByTestId('quick-actions').getByRole('group', { name: 'Kolor' }).locator('.swatch');
        await swatches.first().waitFor();
        assert.equal(await swatches.count(), 12);
        await page.screenshot({ path: join(screenDir, `thread-colour-${theme}.png`) });
      });
    });
  }
});

describe('window move handle', () => {
  it('moves the window by the drag divided by the scale, undone in one step', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [mapWindow('okno', 100, 60)], { x: 0, y: 0, scale: 2 });
      await setSelection(page, ['okno']);
      const handle = page.getByTestId('window-move-handle');
      const box = await handle.boundingBox();
      const start = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
      await page.mouse.move(start.x, start.y);
      await page.mouse.down();
      await page.mouse.move(start.x + 100, start.y, { steps: 8 });
      await page.mouse.up();
      assert.deepEqual(await elementOf(page, 'okno').then((el) => [el.x, el.y]), [150, 60]);
      // The handle followed the window.
      const moved = await handle.boundingBox();
      await page.screenshot({ path: join(screenDir, 'window-move-handle.png') });
      assert.equal(Math.round(moved.x - box.x), 100);
      await page.getByRole('button', { name: 'Cofnij', exact: true }).click();
      assert.deepEqual(await elementOf(page, 'okno').then((el) => [el.x, el.y]), [100, 60]);
      assert.equal(await page.getByRole('button', { name: 'Cofnij', exact: true }).isDisabled(), true);
    });
  });
});

/** Waits until the canvas's hit regions put the element with that id under the page point. */
async function waitForHit(page, point, id) {
  await page.waitForFunction(
    ({ at, elementId }) => {
      const stage = window.Konva.stages[0];
      const box = stage.container().getBoundingClientRect();
      for (let node = stage.getIntersection({ x: at.x - box.left, y: at.y - box.top }); node; node = node.getParent()) {
        if (node.id() === elementId) return true;
      }
      return false;
    },
    { at: point, elementId: id },
  );
}

describe('board context menus', () => {
  it('a right click on one card of a three-card selection keeps all three', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [note('a', 100, 100), note('b', 400, 100), note('c', 700, 100)]);
      await setSelection(page, ['a', 'b', 'c']);
      const at = await cardCentre(page, 'b');
      await waitForHit(page, at, 'b');
      await page.mouse.click(at.x, at.y, { button: 'right' });
      const menu = page.getByTestId('context-menu');
      await menu.waitFor();
      await expectSelection(page, ['a', 'b', 'c']);
      const items = await menu.getByRole('menuitem').allTextContents();
      assert.match(items[0], /^Zaczepienie nitek/);
      assert.ok(!items.some((text) => text.startsWith('Notatka')), 'no items of a single element');
    });
  });

  it('Shift+F10 opens the menu of a turned card at its bounds, and swallows the pointer menu that follows', async () => {
    await withPage({}, async (page) => {
      // Turned 30° about its top-left corner, partly beyond the canvas's left edge.
      const card = note('r', -60, 0, { rotation: 30 });
      await seedBoard(page, [card, note('far', 600, 400)]);
      await setSelection(page, ['r']);
      await page.keyboard.press('Shift+F10');
      const menu = page.getByTestId('context-menu');
      await menu.waitFor();
      const canvas = await page.getByTestId('board-canvas').boundingBox();
      const angle = (30 * Math.PI) / 180;
      const bottom = card.width * Math.sin(angle) + card.height * Math.cos(angle);
      const box = await menu.boundingBox();
      // The bounds' left edge lies beyond the canvas: clamped to it.
      assert.ok(Math.abs(box.x - canvas.x) < 1, `menu at x ${box.x}, canvas at ${canvas.x}`);
      assert.ok(Math.abs(box.y - (canvas.y + bottom)) < 1, `menu at y ${box.y}, expected ${canvas.y + bottom}`);
      assert.match((await menu.getByRole('menuitem').allTextContents())[0], /^Notatka/);

      // The key again, and a pointer menu event right after it on the empty board, in one task.
      const far = await cardCentre(page, 'far');
      await page.evaluate(({ x, y }) => {
        window.dispatchEvent(new KeyboardEvent('keydown', { key: 'F10', shiftKey: true, bubbles: true }));
        const target = document.elementFromPoint(x, y - 200);
        target.dispatchEvent(new MouseEvent('contextmenu', { clientX: x, clientY: y - 200, bubbles: true, cancelable: true }));
      }, far);
      await menu.waitFor();
      assert.match((await menu.getByRole('menuitem').allTextContents())[0], /^Notatka/);
    });
  });
});
