// What a new user types first, in Chromium with real key presses: the note
// and heading tools place a card whose editor is open, so the letters of a
// sentence land in it and none of them runs its single-key shortcut; a card
// left blank goes again; "E" makes an event with its card, and one undo takes
// both away, in the stores and in the local database.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { readTable } from '../support/localDatabase.mjs';
import { activeBoard, canvasToPage, seedBoard, startBoardHarness } from './boardHarness.mjs';

let harness;
before(async () => {
  harness = await startBoardHarness();
});
after(async () => {
  await harness?.close();
});

const withPage = (options, run) => harness.withPage(options, run);

// Every letter with a single-key shortcut on a board (k, e, o, p, n, h, c, v, f) and spaces.
const SENTENCE = 'Kto pokazał nóż? Sprawdź ekipę z portu, co widziała wóz.';

/** How many records of each kind the page's stores hold, and whether a dialog is open. */
function madeElsewhere(page) {
  return page.evaluate(() => {
    const { caseEventsStore, timelinesStore, mapsStore } = window.__boardHarness;
    return {
      events: Object.keys(caseEventsStore.getState().events).length,
      timelines: Object.keys(timelinesStore.getState().timelines).length,
      maps: Object.keys(mapsStore.getState().maps).length,
      dialogs: document.querySelectorAll('[role="dialog"]').length,
    };
  });
}

/** The pointer over the canvas, beside the quick start. */
async function pointAtCanvas(page) {
  const at = await canvasToPage(page, { x: 60, y: 500 });
  await page.mouse.move(at.x, at.y);
}

const NOTHING_ELSE = { events: 0, timelines: 0, maps: 0, dialogs: 0 };

/** The active board's elements, once there are `count` of them and no editor is open. */
async function settledElements(page, count) {
  await page.waitForFunction((n) => {
    const state = window.__boardHarness.workspaceStore.getState();
    return state.editingId === null && state.boards[state.activeBoardId].elements.length === n;
  }, count);
  return (await activeBoard(page)).elements;
}

describe('typing into a new note or heading', () => {
  for (const [tool, key, kind, end] of [
    ['note', 'n', 'note', 'click'],
    ['heading', 'h', 'heading', 'Enter'],
  ]) {
    it(`the ${tool} tool: a click and a typed sentence make one ${kind} holding the sentence, nothing else`, async () => {
      await withPage({}, async (page) => {
        await seedBoard(page, []);
        await pointAtCanvas(page);
        await page.keyboard.press(key);
        const at = await canvasToPage(page, { x: 400, y: 300 });
        await page.mouse.click(at.x, at.y);
        const editor = page.getByRole('textbox', { name: 'Edycja tekstu' });
        await editor.waitFor();
        assert.equal(await editor.evaluate((area) => area === document.activeElement), true);
        await page.keyboard.type(SENTENCE);
        if (end === 'click') {
          const away = await canvasToPage(page, { x: 900, y: 600 });
          await page.mouse.click(away.x, away.y);
        } else {
          await page.keyboard.press(end);
        }
        const elements = await settledElements(page, 1);
        assert.deepEqual(elements.map((el) => [el.kind, el.text]), [[kind, SENTENCE]]);
        assert.deepEqual(await madeElsewhere(page), NOTHING_ELSE);
        assert.equal(await page.evaluate(() => window.__boardHarness.workspaceStore.getState().tool), 'select');
      });
    });
  }

  for (const [way, place] of [
    ['the canvas menu\'s "Notatka"', async (page) => {
      const at = await canvasToPage(page, { x: 300, y: 550 });
      await page.mouse.click(at.x, at.y, { button: 'right' });
      await page.getByRole('menuitem', { name: /Dodaj tutaj/ }).click();
      await page.getByRole('menuitem', { name: /^Notatka/ }).click();
    }],
    ['the quick start\'s "Notatka"', (page) => page.getByTestId('quick-start').getByRole('button', { name: 'Notatka' }).click()],
  ]) {
    it(`${way} opens the new note's editor too`, async () => {
      await withPage({}, async (page) => {
        await seedBoard(page, []);
        await place(page);
        const editor = page.getByRole('textbox', { name: 'Edycja tekstu' });
        await editor.waitFor();
        await page.waitForFunction(() => document.activeElement?.classList.contains('text-editor'));
        await page.keyboard.type(SENTENCE);
        await page.keyboard.press('Control+Enter');
        const elements = await settledElements(page, 1);
        assert.deepEqual(elements.map((el) => [el.kind, el.text]), [['note', SENTENCE]]);
        assert.deepEqual(await madeElsewhere(page), NOTHING_ELSE);
      });
    });
  }

  it('a note placed at the canvas\'s bottom edge takes the sentence with the board kept still', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, []);
      await pointAtCanvas(page);
      await page.keyboard.press('n');
      const canvas = await page.locator('[data-testid="board-canvas"]').boundingBox();
      await page.mouse.click(canvas.x + 250, canvas.y + canvas.height - 8);
      await page.getByRole('textbox', { name: 'Edycja tekstu' }).waitFor();
      await page.waitForFunction(() => document.activeElement?.classList.contains('text-editor'));
      await page.keyboard.type(SENTENCE);
      const scrolled = await page.locator('[data-testid="board-canvas"]').evaluate((node) => {
        const found = [];
        for (let at = node; at; at = at.parentElement) {
          if (at.scrollTop !== 0 || at.scrollLeft !== 0) found.push(`${at.tagName} ${at.className} ${at.scrollLeft},${at.scrollTop}`);
        }
        return found;
      });
      assert.deepEqual(scrolled, []);
      // The docked properties panel of the new note narrows the canvas; its corner stays.
      const shown = await page.locator('[data-testid="board-canvas"]').boundingBox();
      assert.deepEqual({ x: shown.x, y: shown.y }, { x: canvas.x, y: canvas.y });
      await page.keyboard.press('Control+Enter');
      assert.deepEqual((await settledElements(page, 1)).map((el) => [el.kind, el.text]), [['note', SENTENCE]]);
    });
  });

  it('a note left blank by Escape goes again, and the quick start comes back', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, []);
      await pointAtCanvas(page);
      await page.keyboard.press('n');
      const at = await canvasToPage(page, { x: 400, y: 300 });
      await page.mouse.click(at.x, at.y);
      await page.getByRole('textbox', { name: 'Edycja tekstu' }).waitFor();
      await page.keyboard.press('Escape');
      assert.deepEqual(await settledElements(page, 0), []);
      await page.getByTestId('quick-start').waitFor();
      assert.equal(await page.evaluate(() => window.__boardHarness.workspaceStore.getState().canUndo()), false);
    });
  });
});

describe('a record made by a single key', () => {
  it('"E" on an empty board makes an event and its card; one undo leaves no event record, one redo brings it back', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, []);
      await pointAtCanvas(page);
      await page.keyboard.press('e');
      const [card] = await settledElements(page, 1);
      assert.equal(card.kind, 'eventCard');
      const made = await page.evaluate(() => Object.keys(window.__boardHarness.caseEventsStore.getState().events));
      assert.deepEqual(made, [card.eventId]);
      // The event reaches the database (its save waits half a second).
      await waitForRows(page, 'events', [card.eventId]);

      await page.keyboard.press('Control+z');
      assert.deepEqual(await settledElements(page, 0), []);
      assert.deepEqual(await madeElsewhere(page), NOTHING_ELSE);
      await waitForRows(page, 'events', []);

      await page.keyboard.press('Control+y');
      assert.deepEqual((await settledElements(page, 1)).map((el) => el.eventId), [card.eventId]);
      assert.deepEqual(await page.evaluate(() => Object.keys(window.__boardHarness.caseEventsStore.getState().events)), [card.eventId]);
      await waitForRows(page, 'events', [card.eventId]);
    });
  });
});

/** Waits until the table holds rows with exactly these ids (the saves are debounced). */
async function waitForRows(page, table, ids) {
  const deadline = Date.now() + 60_000;
  for (;;) {
    const rows = (await readTable(page, table)).map((row) => row.id).sort();
    if (JSON.stringify(rows) === JSON.stringify([...ids].sort())) return;
    if (Date.now() > deadline) assert.deepEqual(rows, [...ids].sort(), `rows of ${table}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}
