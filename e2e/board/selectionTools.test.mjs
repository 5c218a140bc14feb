// What floats beside the selection on the board canvas, in Chromium: the move
// handle of a selected window, dragged as one undo step.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { activeBoard, seedBoard, startBoardHarness } from './boardHarness.mjs';

let harness;
before(async () => {
  harness = await startBoardHarness();
});
after(async () => {
  await harness?.close();
});

async function withPage(options, run) {
  const { page, context, errors } = await harness.open(options);
  try {
    await run(page);
    assert.deepEqual(errors.map(String), []);
  } finally {
    await context.close();
  }
}

const setSelection = (page, ids) =>
  page.evaluate((list) => window.__boardHarness.workspaceStore.getState().setSelection(list), ids);

const mapWindow = (id, x, y) => ({
  id, kind: 'mapWindow', x, y, width: 300, height: 220, mapId: 'brak', view: { center: { x: 0, y: 0 }, zoom: 1 },
});

const elementOf = async (page, id) => (await activeBoard(page)).elements.find((el) => el.id === id);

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
      assert.equal(Math.round(moved.x - box.x), 100);
      await page.getByRole('button', { name: 'Cofnij', exact: true }).click();
      assert.deepEqual(await elementOf(page, 'okno').then((el) => [el.x, el.y]), [100, 60]);
      assert.equal(await page.getByRole('button', { name: 'Cofnij', exact: true }).isDisabled(), true);
    });
  });
});
