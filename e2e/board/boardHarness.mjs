// Shared set-up of the board canvas tests: builds the board harness once,
// serves it and opens pages on it in one Chromium; seeds boards and finds
// scene nodes by their contract names.
import { fileURLToPath } from 'node:url';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { CHROMIUM_ARGS, CHROMIUM_PATH } from '../support/chromium.mjs';
import { startHarness } from '../support/harness.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));

// How long a wait of these tests may take before it fails: a guard against a
// page that never gets there, generous because the machine may be busy.
const DEADLINE_MS = 60_000;

/** The board harness, or another page build (its vite config) that sets the same `window.__boardHarness`. */
export async function startBoardHarness(configFile = join(here, 'harness/vite.config.mjs'), prefix = 'morvenna-board-harness-') {
  const harness = await startHarness(configFile, prefix);
  let browser;
  try {
    browser = await chromium.launch({ executablePath: CHROMIUM_PATH, args: CHROMIUM_ARGS, headless: true });
  } catch (error) {
    await harness.close();
    throw error;
  }
  return {
    /** A fresh context (empty storage) on the application, its stores loaded. */
    async open({ theme = 'pd', viewport = { width: 1280, height: 800 } } = {}) {
      const context = await browser.newContext({ viewport });
      context.setDefaultTimeout(DEADLINE_MS);
      await context.addInitScript((id) => localStorage.setItem('quovrant:theme', id), theme);
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error));
      await page.goto(harness.url);
      await page.locator('.app-shell').waitFor();
      return { page, context, errors };
    },
    async close() {
      await browser.close();
      await harness.close();
    },
  };
}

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

/** The page point at the centre of a card's node, found by its contract name and id. */
export async function cardCentre(page, id) {
  return page.evaluate((elementId) => {
    const stage = window.Konva.stages[0];
    const node = stage.find('.board-element').find((candidate) => candidate.id() === elementId);
    if (!node) return null;
    const rect = node.getClientRect();
    const box = stage.container().getBoundingClientRect();
    return { x: box.left + rect.x + rect.width / 2, y: box.top + rect.y + rect.height / 2 };
  }, id);
}

/** The page point of a canvas point. */
export async function canvasToPage(page, point) {
  const box = await page.locator('[data-testid="board-canvas"]').boundingBox();
  return { x: box.x + point.x, y: box.y + point.y };
}
