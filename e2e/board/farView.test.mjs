// The board seen far out in Chromium: below the far-out scale the cards are
// drawn from their pictures by a few shapes, and still answer the pointer as
// mounted cards do: a press selects the card under it (no hover first), a
// drag moves it, a right click opens its menu, the marquee selects; the
// selected card is mounted in full in its place; zooming back in mounts the
// cards again. The threads at rest are drawn by shared shapes, and the one
// under the pointer is mounted whole, so that it answers as before.
// Screenshots far out in both themes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { screenshotDir } from '../support/screenshots.mjs';
import { activeBoard, canvasToPage, expectSelection, seedBoard, startBoardHarness } from './boardHarness.mjs';

const screenDir = screenshotDir('board');
const FAR = { x: 100, y: 80, scale: 0.15 };

let harness;
before(async () => {
  harness = await startBoardHarness();
});
after(async () => {
  await harness?.close();
});

const note = (id, x, y, extra = {}) => ({
  id, kind: 'note', x, y, width: 220, height: 160, font: 'patrick-hand', color: '#fff9c4', text: `Notatka ${id}: świadek widział samochód.`, ...extra,
});

/** A grid of notes, 300 units apart, ten to a row. */
const notes = (count) => Array.from({ length: count }, (_, i) => note(`n${i}`, (i % 10) * 300, Math.floor(i / 10) * 300));

/** The screen point of a board point at a view. */
const screenOf = (view, point) => ({ x: view.x + point.x * view.scale, y: view.y + point.y * view.scale });

/** Seeds the board in full at scale 1, then looks at it from far out and waits until every card has its picture. */
async function seedFar(page, elements, view = FAR) {
  await seedBoard(page, elements, { x: 100, y: 80, scale: 0.3 });
  await page.evaluate((v) => window.__boardHarness.workspaceStore.getState().setViewport(v), view);
  await page.waitForFunction(
    () => {
      const stage = window.Konva.stages[0];
      const studio = stage.findOne('.far-studio-layer');
      return stage.find('.far-cards').length > 0 && studio !== undefined && studio.getAttr('waiting') === 0;
    },
    undefined,
    { timeout: 30000 },
  );
}

/** The ids of the cards mounted in full on the elements layer. */
const mountedCards = (page) =>
  page.evaluate(() =>
    window.Konva.stages[0]
      .findOne('.elements-layer')
      .find('.board-element')
      .map((node) => node.id()),
  );

describe('the board far out', () => {
  it('draws the cards from their pictures and mounts none of them', async () => {
    await harness.withPage({}, async (page) => {
      await seedFar(page, notes(30));
      assert.deepEqual(await mountedCards(page), []);
      // The picture is the card's drawing: the middle of a note shows its paper, not the board.
      const colour = await page.evaluate(({ at }) => {
        const stage = window.Konva.stages[0];
        const canvas = stage.findOne('.elements-layer').getCanvas();
        const ratio = canvas.getPixelRatio();
        const data = canvas.getContext().getImageData(Math.round(at.x * ratio), Math.round(at.y * ratio), 1, 1).data;
        return [...data];
      }, { at: screenOf(FAR, { x: 330, y: 140 }) });
      assert.ok(colour[3] > 200 && colour[0] > 200 && colour[1] > 200 && colour[2] < 230, `paper colour, got ${colour}`);
    });
  });

  it('selects a card on a press made without a hover first, and mounts it in full in its place', async () => {
    await harness.withPage({}, async (page) => {
      await seedFar(page, notes(30));
      const at = await canvasToPage(page, screenOf(FAR, { x: 610, y: 380 }));
      // Down at once where the pointer lands: no frame passes between the move and the press.
      await page.mouse.move(at.x, at.y);
      await page.mouse.down();
      await page.mouse.up();
      await expectSelection(page, ['n12']);
      await page.waitForFunction(() => {
        const stage = window.Konva.stages[0];
        const transformer = stage.findOne('Transformer');
        return transformer?.nodes().length === 1 && transformer.nodes()[0].id() === 'n12';
      });
      const order = await page.evaluate(() =>
        window.Konva.stages[0]
          .findOne('.elements-layer')
          .getChildren()
          .map((node) => (node.hasName('far-cards') ? 'far' : node.id() || node.name())),
      );
      // The runs before and after it keep the z order.
      const index = order.indexOf('n12');
      assert.ok(index > 0 && order[index - 1] === 'far' && order.slice(index + 1).includes('far'), order.join(' '));
    });
  });

  it('drags a card by its picture as one undo step', async () => {
    await harness.withPage({}, async (page) => {
      await seedFar(page, notes(30));
      const at = await canvasToPage(page, screenOf(FAR, { x: 910, y: 380 }));
      await page.mouse.move(at.x, at.y);
      await page.mouse.down();
      await page.mouse.move(at.x + 30, at.y + 15, { steps: 6 });
      await page.mouse.up();
      await page.waitForFunction(() => {
        const state = window.__boardHarness.workspaceStore.getState();
        const card = state.boards[state.activeBoardId].elements.find((element) => element.id === 'n13');
        return card.x !== 900;
      });
      const moved = (await activeBoard(page)).elements.find((element) => element.id === 'n13');
      assert.ok(Math.abs(moved.x - (900 + 30 / FAR.scale)) < 1 && Math.abs(moved.y - (300 + 15 / FAR.scale)) < 1, `${moved.x}, ${moved.y}`);
      await page.keyboard.press('Control+z');
      await page.waitForFunction(() => {
        const state = window.__boardHarness.workspaceStore.getState();
        const card = state.boards[state.activeBoardId].elements.find((element) => element.id === 'n13');
        return card.x === 900 && card.y === 300;
      });
    });
  });

  it('opens the menu of the card under a right click, and selects by marquee', async () => {
    await harness.withPage({}, async (page) => {
      await seedFar(page, notes(30));
      const at = await canvasToPage(page, screenOf(FAR, { x: 1210, y: 680 }));
      await page.mouse.click(at.x, at.y, { button: 'right' });
      const menu = page.getByTestId('context-menu');
      await menu.waitFor();
      await expectSelection(page, ['n24']);
      await page.keyboard.press('Escape');
      await menu.waitFor({ state: 'detached' });
      // A marquee over the empty board between the cards around n0 and n1.
      const from = await canvasToPage(page, screenOf(FAR, { x: -40, y: -40 }));
      const to = await canvasToPage(page, screenOf(FAR, { x: 560, y: 200 }));
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(to.x, to.y, { steps: 6 });
      await page.mouse.up();
      await expectSelection(page, ['n0', 'n1']);
    });
  });

  it('mounts the cards again when zoomed back in', async () => {
    await harness.withPage({}, async (page) => {
      await seedFar(page, notes(30));
      await page.evaluate(() => window.__boardHarness.workspaceStore.getState().setViewport({ x: 0, y: 0, scale: 1 }));
      await page.waitForFunction(() => {
        const layer = window.Konva.stages[0].findOne('.elements-layer');
        return layer.find('.far-cards').length === 0 && layer.find('.board-element').length >= 12;
      });
    });
  });

  /** The notes and two wide blue threads: n0 → n2 over n1, and n10 → n11. */
  const withThreads = () => [
    ...notes(30),
    { id: 't1', kind: 'connection', fromId: 'n0', toId: 'n2', color: '#1040ff', width: 20, label: '' },
    { id: 't2', kind: 'connection', fromId: 'n10', toId: 'n11', color: '#1040ff', width: 20, label: '' },
  ];

  /** The screen rows (canvas pixels) in the column at that board x where the layer shows thread blue. */
  const blueRows = (page, boardX) =>
    page.evaluate(({ x }) => {
      const canvas = window.Konva.stages[0].findOne('.elements-layer').getCanvas();
      const ratio = canvas.getPixelRatio();
      const column = canvas.getContext().getImageData(Math.round(x * ratio), 0, 1, canvas.height).data;
      const rows = [];
      for (let y = 0; y < canvas.height; y += 1) {
        const [r, g, b, a] = column.slice(4 * y, 4 * y + 4);
        if (a > 200 && b > 180 && r < 120 && g < 150) rows.push(y / ratio);
      }
      return rows;
    }, { x: boardX });

  const mountedThreads = (page) =>
    page.evaluate(() =>
      window.Konva.stages[0]
        .findOne('.elements-layer')
        .find('.board-connection')
        .map((node) => node.id()),
    );

  it('draws the threads at rest by shared shapes, along their paths', async () => {
    await harness.withPage({}, async (page) => {
      await seedFar(page, withThreads());
      assert.deepEqual(await mountedThreads(page), []);
      assert.ok((await page.evaluate(() => window.Konva.stages[0].find('.resting-threads').length)) > 0);
      // In the gap between n0 and n1, and in the one between n10 and n11, the threads' blue shows.
      const rows = await blueRows(page, screenOf(FAR, { x: 260, y: 0 }).x);
      assert.ok(rows.some((y) => y < screenOf(FAR, { x: 0, y: 200 }).y), `rows ${rows}`);
      assert.ok(rows.some((y) => y > screenOf(FAR, { x: 0, y: 300 }).y), `rows ${rows}`);
      // Not where no thread runs: in the gap between n1 and n2, under the line of n0 → n2 only.
      const between = await blueRows(page, screenOf(FAR, { x: 560, y: 0 }).x);
      assert.ok(between.length > 0 && between.every((y) => y < screenOf(FAR, { x: 0, y: 200 }).y), `rows ${between}`);
    });
  });

  it('mounts the thread under the pointer whole, and selects it on a press', async () => {
    await harness.withPage({}, async (page) => {
      await seedFar(page, withThreads());
      const x = screenOf(FAR, { x: 260, y: 0 }).x;
      const rows = await blueRows(page, x);
      const middle = (list) => list[Math.floor(list.length / 2)];
      const at = await canvasToPage(page, { x, y: middle(rows.filter((row) => row < screenOf(FAR, { x: 0, y: 200 }).y)) });
      const other = await canvasToPage(page, { x, y: middle(rows.filter((row) => row > screenOf(FAR, { x: 0, y: 300 }).y)) });
      // Pressed without a hover first (no frame between the move and the press).
      await page.mouse.move(other.x, other.y);
      await page.mouse.down();
      await page.mouse.up();
      await expectSelection(page, ['t2']);
      // Once the selection is gone (the quick actions bar of a selected thread may lie over the other one)…
      await page.keyboard.press('Escape');
      await expectSelection(page, []);
      // …hovered first, the thread under the pointer is mounted whole, in place of its drawing at rest.
      await page.mouse.move(at.x, at.y);
      await page.waitForFunction(() => window.Konva.stages[0].find('.board-connection').map((node) => node.id()).join() === 't1');
      await page.mouse.down();
      await page.mouse.up();
      await expectSelection(page, ['t1']);
      // A right click on a thread opens its menu.
      await page.mouse.click(at.x, at.y, { button: 'right' });
      await page.getByTestId('context-menu').waitFor();
      await expectSelection(page, ['t1']);
    });
  });

  it('mounts the threads whole again when zoomed back in', async () => {
    await harness.withPage({}, async (page) => {
      await seedFar(page, withThreads());
      await page.evaluate(() => window.__boardHarness.workspaceStore.getState().setViewport({ x: 0, y: 0, scale: 1 }));
      await page.waitForFunction(() => {
        const layer = window.Konva.stages[0].findOne('.elements-layer');
        const threads = layer.find('.board-connection').map((node) => node.id()).sort().join();
        return layer.find('.resting-threads').length === 0 && threads === 't1,t2';
      });
    });
  });

  for (const theme of ['pd', 'crime']) {
    it(`looks at a far-out board in the ${theme} theme`, async () => {
      await harness.withPage({ theme, viewport: { width: 1000, height: 700 } }, async (page) => {
        await seedFar(page, notes(30));
        await page.getByTestId("board-canvas").screenshot({ path: join(screenDir, `far-view-${theme}.png`) });
      });
    });
  }
});
