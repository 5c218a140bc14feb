// Set-up of the thread tests: the application with the board canvas, built
// from the threads harness, in one Chromium; the board helpers read the same
// window object.
import { fileURLToPath } from 'node:url';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { CHROMIUM_ARGS, CHROMIUM_PATH } from '../support/chromium.mjs';
import { startHarness } from '../support/harness.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));

export async function startThreadsHarness() {
  const harness = await startHarness(join(here, 'harness/vite.config.mjs'), 'morvenna-threads-harness-');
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
      await context.addInitScript((id) => localStorage.setItem('quovrant:theme', id), theme);
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error));
      await page.goto(harness.url);
      await page.locator('.app-shell').waitFor({ timeout: 20000 });
      return { page, context, errors };
    },
    async close() {
      await browser.close();
      await harness.close();
    },
  };
}

/** The page point at the centre of a named scene node (the first one, or the one with that id). */
export async function nodeCentre(page, name, id) {
  return page.evaluate(
    ({ nodeName, nodeId }) => {
      const stage = window.Konva.stages[0];
      const node = stage.find(`.${nodeName}`).find((candidate) => nodeId === undefined || candidate.id() === nodeId);
      if (!node) return null;
      const rect = node.getClientRect();
      const box = stage.container().getBoundingClientRect();
      return { x: box.left + rect.x + rect.width / 2, y: box.top + rect.y + rect.height / 2 };
    },
    { nodeName: name, nodeId: id },
  );
}

/** The drawn threads: id, opacity and stroke width of each `board-connection` shape. */
export async function drawnThreads(page) {
  return page.evaluate(() =>
    window.Konva.stages[0]
      .find('.board-connection')
      .map((node) => ({ id: node.id(), opacity: node.opacity(), width: node.strokeWidth() })),
  );
}

/** The threads of the active board as stored. */
export async function storedThreads(page) {
  return page.evaluate(() => {
    const state = window.__boardHarness.workspaceStore.getState();
    return (state.boards[state.activeBoardId]?.elements ?? []).filter((element) => element.kind === 'connection');
  });
}
