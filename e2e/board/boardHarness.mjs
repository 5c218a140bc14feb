// Shared set-up of the board canvas tests: builds the board harness once,
// serves it and opens pages on it in one Chromium; seeds boards and finds
// scene nodes by their contract names.
import { fileURLToPath } from 'node:url';
import { join } from 'node:path';
import { startHarnessBrowser } from '../support/harness.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));

/**
 * The board harness, or another harness script that sets the same
 * `window.__boardHarness`; each case gets a page brought back to a fresh
 * one's state (see startHarnessBrowser).
 */
export async function startBoardHarness(entry = join(here, 'harness/harness.tsx'), prefix = 'morvenna-board-harness-') {
  const app = await startHarnessBrowser(entry, { prefix, ready: '.app-shell', reuse: true });
  return {
    /** A fresh context (empty storage) on the application, its stores loaded: { page, context, errors }. */
    open: ({ theme = 'pd', viewport, permissions } = {}) => app.open({ theme, viewport, permissions }),
    /**
     * Runs `run`(page) on a page in a fresh one's state, passed on afterwards;
     * an error thrown in the page fails it. `beforeLoad`(page) runs before the page loads.
     */
    withPage: ({ theme = 'pd', viewport, permissions, beforeLoad } = {}, run) => app.withPage({ theme, viewport, permissions, beforeLoad }, run),
    close: () => app.close(),
  };
}

export const setSelection = (page, ids) =>
  page.evaluate((list) => window.__boardHarness.workspaceStore.getState().setSelection(list), ids);

/**
 * Makes a case with a board holding the given elements (z by order unless
 * given) and opens it in a tab; returns {caseId, boardId}.
 */
export async function seedBoard(page, elements, viewport = { x: 0, y: 0, scale: 1 }) {
  const ids = await page.evaluate(
    ({ elements, viewport }) => {
      const { workspaceStore, openDocument } = window.__boardHarness;
      const ws = workspaceStore.getState();
      const caseId = ws.createCase('Sprawa testowa');
      const boardId = ws.createBoard(caseId, 'Tablica główna');
      const resolved = elements.map((element, z) => ({ rotation: 0, z, ...element }));
      workspaceStore
        .getState()
        .changeBoard((board) => ({ ...board, elements: resolved, viewport }), { boardId, record: false });
      openDocument({ kind: 'board', id: boardId });
      return { caseId, boardId };
    },
    { elements, viewport },
  );
  await waitForStage(page, elements.filter((element) => element.kind !== 'connection').length);
  return ids;
}

/** Waits until the stage shows at least `count` cards. */
export async function waitForStage(page, count = 0) {
  await page.waitForFunction(
    (n) => {
      const stage = window.Konva?.stages?.[0];
      return stage !== undefined && stage.find('.board-element').length >= n;
    },
    count,
  );
}

/** The active board as stored. */
export async function activeBoard(page) {
  return page.evaluate(() => {
    const state = window.__boardHarness.workspaceStore.getState();
    return state.boards[state.activeBoardId] ?? null;
  });
}

export async function selection(page) {
  return page.evaluate(() => window.__boardHarness.workspaceStore.getState().selection);
}

/** Waits until the selection equals the expected ids (in order). */
export async function expectSelection(page, expected) {
  await page.waitForFunction(
    (want) => JSON.stringify(window.__boardHarness.workspaceStore.getState().selection) === JSON.stringify(want),
    expected,
  );
}

/**
 * The page point at the centre of the first scene node named `name` (with
 * that id, when given), once it is there. The stage is drawn at once, hit
 * regions too, so that a click right after a change of the scene lands on
 * what the scene holds now, not on the hit regions of the last animation
 * frame.
 */
export async function drawnCentre(page, name, id) {
  const handle = await page.waitForFunction(
    ({ nodeName, nodeId }) => {
      const stage = window.Konva?.stages?.[0];
      const node = stage?.find(`.${nodeName}`).find((candidate) => nodeId === undefined || candidate.id() === nodeId);
      if (!node) return null;
      stage.draw();
      const rect = node.getClientRect();
      const box = stage.container().getBoundingClientRect();
      return { x: box.left + rect.x + rect.width / 2, y: box.top + rect.y + rect.height / 2 };
    },
    { nodeName: name, nodeId: id },
  );
  return handle.jsonValue();
}

/** The page point at the centre of a card's node, found by its contract name and id, drawn as the scene holds it now. */
export const cardCentre = (page, id) => drawnCentre(page, 'board-element', id);

/**
 * The page point of a canvas point, with the stage drawn as the scene holds
 * it now (hit regions too), so that a press there right after a change of
 * the scene finds what lies there now.
 */
export async function canvasToPage(page, point) {
  await page.evaluate(() => window.Konva.stages[0].draw());
  const box = await page.locator('[data-testid="board-canvas"]').boundingBox();
  return { x: box.x + point.x, y: box.y + point.y };
}
