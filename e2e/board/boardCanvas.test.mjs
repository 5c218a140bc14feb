// The board canvas in Chromium on the application root: clicks and the
// marquee, dragging a selection as one undo step, the transformer's limits
// and ratio rules, pan and wheel zoom, the note tool, drops of files through
// stand-in importers, the newer-version notice, and screenshots of a board
// with a selection, its transformer and a marquee in both themes. Scene
// nodes are found by their contract names.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { screenshotDir } from '../support/screenshots.mjs';
import { activeBoard, canvasToPage, cardCentre, drawnCentre, expectSelection, seedBoard, startBoardHarness } from './boardHarness.mjs';

const screenDir = screenshotDir('board');

let harness;
before(async () => {
  harness = await startBoardHarness();
});
after(async () => {
  await harness?.close();
});

const note = (id, x, y, extra = {}) => ({
  id, kind: 'note', x, y, width: 220, height: 160, font: 'patrick-hand', color: '#fff9c4', text: `Notatka ${id}`, ...extra,
});
const photo = (id, x, y, extra = {}) => ({
  id, kind: 'photo', x, y, width: 240, height: 180, imageId: 'brak', caption: 'Zdjęcie', ...extra,
});

const withPage = (options, run) => harness.withPage(options, run);

const setSelection = (page, ids) =>
  page.evaluate((list) => window.__boardHarness.workspaceStore.getState().setSelection(list), ids);

/** Presses at a canvas point, moves by (dx, dy) in steps and releases, with the given button and modifiers. */
async function dragCanvas(page, from, dx, dy, { button = 'left', shift = false, steps = 6 } = {}) {
  const start = await canvasToPage(page, from);
  if (shift) await page.keyboard.down('Shift');
  await page.mouse.move(start.x, start.y);
  await page.mouse.down({ button });
  await page.mouse.move(start.x + dx, start.y + dy, { steps });
  await page.mouse.up({ button });
  if (shift) await page.keyboard.up('Shift');
}

/** The page point of a transformer handle, by its name. */
const handlePoint = (page, name) => drawnCentre(page, name);

async function dragHandle(page, name, dx, dy) {
  const at = await handlePoint(page, name);
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  await page.mouse.move(at.x + dx, at.y + dy, { steps: 12 });
  await page.mouse.up();
}

/** Waits until the element with that id satisfies the predicate (given the element), returns it. */
async function waitForElement(page, id, predicateSource) {
  const handle = await page.waitForFunction(
    ({ elementId, source }) => {
      const state = window.__boardHarness.workspaceStore.getState();
      const element = state.boards[state.activeBoardId]?.elements.find((candidate) => candidate.id === elementId);
      return element && new Function('el', `return (${source})(el);`)(element) ? element : null;
    },
    { elementId: id, source: predicateSource },
  );
  return handle.jsonValue();
}

describe('selection by click and marquee', () => {
  it('clears the selection on a click under 3 px and keeps it with Shift', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [note('a', 100, 100), note('b', 400, 100)]);
      await setSelection(page, ['a', 'b']);
      await dragCanvas(page, { x: 700, y: 500 }, 2, 0, { shift: true, steps: 2 });
      await expectSelection(page, ['a', 'b']);
      await dragCanvas(page, { x: 700, y: 500 }, 2, 0, { steps: 2 });
      await expectSelection(page, []);
    });
  });

  it('selects nothing with a marquee that only touches an edge, and the overlapped cards otherwise, Shift adding', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [note('a', 100, 100), note('b', 400, 100), note('c', 100, 400, { rotation: 30 })]);
      // The note a ends at x = 320: a rectangle from 320 to 380 only touches it.
      await dragCanvas(page, { x: 320, y: 50 }, 60, 250);
      await expectSelection(page, []);
      await dragCanvas(page, { x: 319, y: 50 }, 120, 100);
      await expectSelection(page, ['a', 'b']);
      // The turned note c reaches left of x = 100 (its rotated bounds count). The
      // drag runs leftwards from x = 90, clear of the toolbox floating at the left.
      await dragCanvas(page, { x: 90, y: 490 }, -70, -40, { shift: true });
      await expectSelection(page, ['a', 'b', 'c']);
    });
  });
});

describe('dragging and transforming', () => {
  it('moves all three selected cards by dragging one, and one "Cofnij" restores them', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [note('a', 100, 100), note('b', 400, 100), note('c', 100, 400), note('d', 700, 400)]);
      await setSelection(page, ['a', 'b', 'c']);
      const from = await cardCentre(page, 'b');
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(from.x + 100, from.y + 50, { steps: 8 });
      await page.mouse.up();
      await waitForElement(page, 'c', '(el) => el.x === 200 && el.y === 450');
      const moved = (await activeBoard(page)).elements.map(({ id, x, y }) => `${id}:${x},${y}`);
      assert.deepEqual(moved, ['a:200,150', 'b:500,150', 'c:200,450', 'd:700,400']);
      await expectSelection(page, ['a', 'b', 'c']);

      await page.getByRole('button', { name: 'Cofnij' }).click();
      await waitForElement(page, 'c', '(el) => el.x === 100 && el.y === 400');
      const restored = (await activeBoard(page)).elements.map(({ id, x, y }) => `${id}:${x},${y}`);
      assert.deepEqual(restored, ['a:100,100', 'b:400,100', 'c:100,400', 'd:700,400']);
      assert.equal(await page.getByRole('button', { name: 'Cofnij' }).isDisabled(), true);
    });
  });

  it('leaves only the clicked card selected when one of several is clicked without dragging', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [note('a', 100, 100), note('b', 400, 100), note('c', 100, 400)]);
      await setSelection(page, ['a', 'b', 'c']);
      const at = await cardCentre(page, 'b');
      await page.mouse.click(at.x, at.y);
      await expectSelection(page, ['b']);
    });
  });

  it('cannot shrink a card below 48 units at zoom 0.5', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [note('a', 200, 200)], { x: 0, y: 0, scale: 0.5 });
      await setSelection(page, ['a']);
      await dragHandle(page, 'bottom-right', -200, -200);
      const element = await waitForElement(page, 'a', '(el) => el.width < 220');
      assert.ok(element.width >= 48 && element.height >= 48, `${element.width} × ${element.height}`);
      assert.ok(Math.min(element.width, element.height) < 70, `${element.width} × ${element.height}`);
      assert.equal(element.x, 200);
    });
  });

  it('keeps a photo’s ratio on corner handles only, and resizes a photo with a note freely', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [photo('p', 200, 200), note('n', 600, 200)]);
      await setSelection(page, ['p']);
      await dragHandle(page, 'bottom-right', 80, 10);
      const corner = await waitForElement(page, 'p', '(el) => el.width > 240');
      assert.ok(Math.abs(corner.width / corner.height - 4 / 3) < 0.01, `${corner.width} × ${corner.height}`);

      await dragHandle(page, 'middle-right', 60, 0);
      const edge = await waitForElement(page, 'p', `(el) => el.width > ${corner.width + 30}`);
      assert.ok(Math.abs(edge.height - corner.height) < 0.01, `${edge.width} × ${edge.height}`);

      await setSelection(page, ['p', 'n']);
      const before = (await activeBoard(page)).elements.find((el) => el.id === 'p');
      await dragHandle(page, 'bottom-right', 20, 120);
      const free = await waitForElement(page, 'p', `(el) => el.height > ${before.height + 10}`);
      assert.ok(Math.abs(free.width / free.height - before.width / before.height) > 0.05, `${free.width} × ${free.height}`);
    });
  });
});

describe('view', () => {
  it('pans with the middle button and zooms one step per wheel event about the pointer', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [note('a', 300, 200)]);
      await dragCanvas(page, { x: 500, y: 400 }, 120, -40, { button: 'middle' });
      await page.waitForFunction(() => {
        const state = window.__boardHarness.workspaceStore.getState();
        const { x, y, scale } = state.boards[state.activeBoardId].viewport;
        return x === 120 && y === -40 && scale === 1;
      }, null);
      // A middle-button drag over a card pans too and never moves the card.
      const over = await cardCentre(page, 'a');
      const canvas = await page.locator('[data-testid="board-canvas"]').boundingBox();
      await dragCanvas(page, { x: over.x - canvas.x, y: over.y - canvas.y }, -120, 40, { button: 'middle' });
      await waitForElement(page, 'a', '(el) => el.x === 300 && el.y === 200');
      await page.waitForFunction(() => {
        const state = window.__boardHarness.workspaceStore.getState();
        return state.boards[state.activeBoardId].viewport.x === 0;
      }, null);

      const pointer = await canvasToPage(page, { x: 410, y: 280 });
      await page.mouse.move(pointer.x, pointer.y);
      await page.mouse.wheel(0, -120);
      await page.mouse.wheel(0, -3);
      const view = await page.waitForFunction(() => {
        const state = window.__boardHarness.workspaceStore.getState();
        const viewport = state.boards[state.activeBoardId].viewport;
        return Math.abs(viewport.scale - 1.21) < 1e-9 ? viewport : null;
      }, null);
      const { x, y, scale } = await view.jsonValue();
      // The board point (410, 280) stays under the pointer.
      assert.ok(Math.abs(410 * scale + x - 410) < 1e-6 && Math.abs(280 * scale + y - 280) < 1e-6);
      await page.screenshot({ path: join(screenDir, 'board-zoomed.png') });
    });
  });
});

describe('presentation', () => {
  it('pans with the middle button, while a left drag neither starts a marquee nor moves a card', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [note('a', 300, 200)]);
      await page.evaluate(() => window.__boardHarness.presentationStore.getState().enter());
      await page.waitForFunction(() => window.__boardHarness.presentationStore.getState().on);
      // Entering empties the selection; one set afterwards shows whether a marquee ran.
      await setSelection(page, ['a']);
      // The chrome steps aside: wait until the canvas has its new size on the stage.
      await page.waitForFunction(() => {
        const box = document.querySelector('[data-testid="board-canvas"]').getBoundingClientRect();
        const stage = window.Konva.stages[0];
        return stage.width() === Math.floor(box.width) && stage.height() === Math.floor(box.height);
      });
      await dragCanvas(page, { x: 700, y: 550 }, -150, -120);
      const from = await cardCentre(page, 'a');
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(from.x + 80, from.y + 60, { steps: 8 });
      await page.mouse.up();
      await dragCanvas(page, { x: 700, y: 550 }, 90, 30, { button: 'middle' });
      await page.waitForFunction(() => {
        const state = window.__boardHarness.workspaceStore.getState();
        const { x, y } = state.boards[state.activeBoardId].viewport;
        return x === 90 && y === 30;
      });
      await expectSelection(page, ['a']);
      const card = (await activeBoard(page)).elements.find((el) => el.id === 'a');
      assert.deepEqual([card.x, card.y], [300, 200]);
      assert.equal(await page.evaluate(() => window.Konva.stages[0].findOne('.marquee').visible()), false);
    });
  });
});

describe('tools and drops', () => {
  it('puts a note centred where the note tool presses, selected, and returns to the select tool', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [note('a', 100, 100)], { x: 50, y: 20, scale: 2 });
      await page.evaluate(() => window.__boardHarness.workspaceStore.getState().setTool('note'));
      const at = await canvasToPage(page, { x: 650, y: 420 });
      await page.mouse.click(at.x, at.y);
      const made = await page.waitForFunction(() => {
        const state = window.__boardHarness.workspaceStore.getState();
        const elements = state.boards[state.activeBoardId].elements;
        return elements.length === 2 ? { el: elements[1], selection: state.selection, tool: state.tool } : null;
      }, null);
      const { el, selection, tool } = await made.jsonValue();
      assert.deepEqual([el.kind, el.x + el.width / 2, el.y + el.height / 2, el.font, el.color], ['note', 300, 200, 'patrick-hand', '#fff9c4']);
      assert.deepEqual(selection, [el.id]);
      assert.equal(tool, 'select');
    });
  });

  it('drops two images and one video as a cascade: p, p + 30, p + 60', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [], { x: 100, y: 100, scale: 2 });
      const at = await canvasToPage(page, { x: 500, y: 300 });
      await page.evaluate(({ x, y }) => {
        const data = new DataTransfer();
        data.items.add(new File(['a'], 'a.png', { type: 'image/png' }));
        data.items.add(new File(['v'], 'film.mp4', { type: 'video/mp4' }));
        data.items.add(new File(['b'], 'b.jpg', { type: 'image/jpeg' }));
        const target = document.querySelector('[data-testid="board-canvas"]');
        target.dispatchEvent(new DragEvent('dragover', { dataTransfer: data, clientX: x, clientY: y, bubbles: true, cancelable: true }));
        target.dispatchEvent(new DragEvent('drop', { dataTransfer: data, clientX: x, clientY: y, bubbles: true, cancelable: true }));
      }, at);
      const placed = await page.waitForFunction(() => {
        const state = window.__boardHarness.workspaceStore.getState();
        const elements = state.boards[state.activeBoardId].elements;
        return elements.length === 3 ? elements.map((el) => `${el.text}@${el.x},${el.y}`) : null;
      }, null);
      assert.deepEqual(await placed.jsonValue(), ['a.png@200,100', 'b.jpg@230,130', 'film.mp4@260,160']);
      const calls = await page.evaluate(() => window.__boardHarness.imports);
      assert.deepEqual(calls, [
        { kind: 'photos', names: ['a.png', 'b.jpg'], point: { x: 200, y: 100 } },
        { kind: 'recordings', names: ['film.mp4'], point: { x: 260, y: 160 } },
      ]);
    });
  });
});

describe('newer elements', () => {
  it('tells once per page load that elements of a newer version were skipped', async () => {
    await withPage({}, async (page) => {
      const { caseId, boardId } = await seedBoard(page, [note('a', 100, 100)]);
      const toast = page.getByText('Element z nowszej wersji pominięto — zostaje w pliku i nie zginie przy zapisie.');
      const other = await page.evaluate(({ caseId, boardId }) => {
        const { workspaceStore, openDocument } = window.__boardHarness;
        const id = workspaceStore.getState().createBoard(caseId, 'Druga');
        workspaceStore.getState().changeBoard((board) => ({ ...board, extraElements: [{ id: 'x', kind: 'hologram' }] }), {
          boardId, record: false,
        });
        openDocument({ kind: 'board', id });
        openDocument({ kind: 'board', id: boardId });
        return id;
      }, { caseId, boardId });
      await toast.waitFor();
      await page.evaluate(({ other, boardId }) => {
        const { openDocument } = window.__boardHarness;
        openDocument({ kind: 'board', id: other });
        openDocument({ kind: 'board', id: boardId });
      }, { other, boardId });
      // Two frames: the canvas has rendered both switches.
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      assert.equal(await toast.count(), 1);
    });
  });
});

describe('screenshots', () => {
  for (const theme of ['pd', 'crime']) {
    it(`shows a board with a selection, its transformer and a marquee (${theme})`, async () => {
      await withPage({ theme }, async (page) => {
        const fonts = theme === 'pd' ? ['patrick-hand', 'courier-prime'] : ['caveat', 'caveat-brush'];
        await seedBoard(page, [
          note('a', 80, 60, { font: fonts[0], note: 'Sprawdzić monitoring.' }),
          { id: 'h', kind: 'heading', x: 360, y: 40, width: 400, height: 70, text: 'NAPAD NA BANK', font: fonts[1], size: 40 },
          photo('p', 380, 160, { rotation: -4 }),
          note('b', 700, 200, { font: fonts[0], color: '#dbeafe' }),
          photo('q', 120, 420),
          note('c', 480, 460, { font: fonts[0], rotation: 6 }),
        ]);
        await setSelection(page, ['p']);
        await page.waitForFunction(() => window.Konva.stages[0].findOne('Transformer')?.nodes().length === 1);
        // The marquee starts where the properties panel of the selected photo floats: fold the panel away.
        await page.getByRole('button', { name: 'Zwiń panel' }).click();
        const start = await canvasToPage(page, { x: 1000, y: 700 });
        await page.mouse.move(start.x, start.y);
        await page.mouse.down();
        await page.mouse.move(start.x - 300, start.y - 380, { steps: 6 });
        await page.evaluate(() => document.fonts.ready);
        await page.screenshot({ path: join(screenDir, `board-${theme}.png`) });
        const marquee = await page.evaluate(() => {
          const node = window.Konva.stages[0].findOne('.marquee');
          return { visible: node.visible(), stroke: node.stroke(), dash: node.dash() };
        });
        assert.deepEqual(marquee, { visible: true, stroke: theme === 'pd' ? '#2f6fb5' : '#e39b3c', dash: [6, 4] });
        await page.mouse.up();
        await expectSelection(page, ['b']);
      });
    });
  }
});
