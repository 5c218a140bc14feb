// How the first editing of a note or heading just placed ends, in Chromium
// with real key presses: Escape keeps what was typed, as a click beside the
// card does, with the same undo steps; a card left blank goes with its
// creation step, so the change before it stays the newest; the top bar's
// "Cofnij" with the editor open takes back that card alone, or the typed text.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { canvasToPage, seedBoard, startBoardHarness } from './boardHarness.mjs';

let harness;
before(async () => {
  harness = await startBoardHarness();
});
after(async () => {
  await harness?.close();
});

const withPage = (options, run) => harness.withPage(options, run);

const TYPED = 'Bilet kolejowy';

/** The earlier note, seeded at x 40 and then moved to x 140 as one recorded change. */
const EARLIER = { id: 'w1', kind: 'note', x: 40, y: 40, width: 220, height: 160, font: 'patrick-hand', color: '#fff9c4', text: 'Wcześniej' };
const MOVED = ['w1', 140];
const UNMOVED = ['w1', 40];

async function boardWithEarlierChange(page) {
  await seedBoard(page, [EARLIER]);
  await page.evaluate(() =>
    window.__boardHarness.workspaceStore
      .getState()
      .changeBoard((board) => ({ ...board, elements: board.elements.map((el) => (el.id === 'w1' ? { ...el, x: 140 } : el)) })),
  );
}

/** With the pointer over the canvas, the tool's key and a click on the board: the new card's editor has the focus. */
async function placeCard(page, key) {
  const rest = await canvasToPage(page, { x: 60, y: 500 });
  await page.mouse.move(rest.x, rest.y);
  await page.keyboard.press(key);
  const at = await canvasToPage(page, { x: 400, y: 300 });
  await page.mouse.click(at.x, at.y);
  await page.getByRole('textbox', { name: 'Edycja tekstu' }).waitFor();
  await page.waitForFunction(() => document.activeElement?.classList.contains('text-editor'));
}

/** The board's cards: the earlier note by its place, the others by kind and text. */
function cards(page) {
  return page.evaluate(() => {
    const state = window.__boardHarness.workspaceStore.getState();
    return state.boards[state.activeBoardId].elements.map((el) => (el.id === 'w1' ? ['w1', el.x] : [el.kind, el.text]));
  });
}

/** Waits until no editor is open and the cards are these; else fails showing the cards there are. */
async function expectCards(page, expected) {
  try {
    await page.waitForFunction((want) => {
      const state = window.__boardHarness.workspaceStore.getState();
      const now = state.boards[state.activeBoardId].elements.map((el) => (el.id === 'w1' ? ['w1', el.x] : [el.kind, el.text]));
      return state.editingId === null && JSON.stringify(now) === JSON.stringify(want);
    }, expected);
  } catch (error) {
    assert.deepEqual(await cards(page), expected);
    throw error;
  }
}

const history = (page) =>
  page.evaluate(() => {
    const state = window.__boardHarness.workspaceStore.getState();
    return { canUndo: state.canUndo(), canRedo: state.canRedo() };
  });

const clickBeside = async (page) => {
  const away = await canvasToPage(page, { x: 900, y: 600 });
  await page.mouse.click(away.x, away.y);
};

const CARDS = [
  ['note', 'n', 'note', ''],
  ['heading', 'h', 'heading', 'NAGŁÓWEK'],
];

describe('ending the first editing of a card just placed', () => {
  for (const [tool, key, kind, placedText] of CARDS) {
    for (const [end, close] of [
      ['Escape', (page) => page.keyboard.press('Escape')],
      ['a click beside it', clickBeside],
    ]) {
      it(`the ${tool} tool: a typed text ended by ${end} stays; undo takes back the text, then the card, and redo brings both back`, async () => {
        await withPage({}, async (page) => {
          await boardWithEarlierChange(page);
          await placeCard(page, key);
          await page.keyboard.type(TYPED);
          await close(page);
          await expectCards(page, [MOVED, [kind, TYPED]]);
          await page.keyboard.press('Control+z');
          await expectCards(page, [MOVED, [kind, placedText]]);
          await page.keyboard.press('Control+z');
          await expectCards(page, [MOVED]);
          await page.keyboard.press('Control+y');
          await page.keyboard.press('Control+y');
          await expectCards(page, [MOVED, [kind, TYPED]]);
          assert.deepEqual(await history(page), { canUndo: true, canRedo: false });
        });
      });
    }
  }

  for (const [tool, key, clear] of [
    ['note', 'n', []],
    ['heading', 'h', ['Backspace']],
  ]) {
    it(`the ${tool} tool: a card left blank and closed by Escape leaves nothing, and undo takes back the change before it`, async () => {
      await withPage({}, async (page) => {
        await boardWithEarlierChange(page);
        await placeCard(page, key);
        for (const press of clear) await page.keyboard.press(press);
        await page.keyboard.press('Escape');
        await expectCards(page, [MOVED]);
        assert.deepEqual(await history(page), { canUndo: true, canRedo: false });
        await page.keyboard.press('Control+z');
        await expectCards(page, [UNMOVED]);
      });
    });
  }

  it('Ctrl+Z inside the editor is the text\'s own: the board keeps its steps and the editor stays open', async () => {
    await withPage({}, async (page) => {
      await boardWithEarlierChange(page);
      await placeCard(page, 'n');
      await page.keyboard.type(TYPED);
      await page.keyboard.press('Control+z');
      const state = await page.evaluate(() => {
        const ws = window.__boardHarness.workspaceStore.getState();
        return { editing: ws.editingId !== null, earlier: ws.boards[ws.activeBoardId].elements[0].x };
      });
      assert.deepEqual(state, { editing: true, earlier: 140 });
      assert.equal(await page.evaluate(() => document.activeElement?.classList.contains('text-editor')), true);
    });
  });
});

describe('the top bar\'s "Cofnij" while a new note is being typed into', () => {
  const cofnij = (page) => page.locator('.top-bar').getByRole('button', { name: 'Cofnij' });

  it('with the note blank, takes back that note alone: the change before it stays, and is the next undo', async () => {
    await withPage({}, async (page) => {
      await boardWithEarlierChange(page);
      await placeCard(page, 'n');
      await cofnij(page).click();
      await expectCards(page, [MOVED]);
      assert.deepEqual(await history(page), { canUndo: true, canRedo: false });
      await cofnij(page).click();
      await expectCards(page, [UNMOVED]);
    });
  });

  it('with a typed text, keeps it and takes it back as a click beside it and "Cofnij" do; "Ponów" brings it back', async () => {
    await withPage({}, async (page) => {
      await boardWithEarlierChange(page);
      await placeCard(page, 'n');
      await page.keyboard.type(TYPED);
      await cofnij(page).click();
      await expectCards(page, [MOVED, ['note', '']]);
      await page.locator('.top-bar').getByRole('button', { name: 'Ponów' }).click();
      await expectCards(page, [MOVED, ['note', TYPED]]);
    });
  });
});
