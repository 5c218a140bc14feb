// Shared set-up of the card tests: builds the cards harness once into a
// temporary folder, serves it and opens pages on it in one Chromium, passing a
// page from case to case (reset in between).
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startHarnessBrowser } from '../support/harness.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));

export async function startCardsHarness() {
  const app = await startHarnessBrowser(join(here, 'harness/harness.tsx'), {
    prefix: 'morvenna-cards-harness-',
    ready: (page) => page.waitForFunction(() => window.__cardsHarness?.workspaceStore.getState().ready === true),
    reuse: true,
  });
  return {
    /**
     * Runs `run`(page, errors) on a fresh page of the harness (or one brought
     * back to a fresh one's state), its stores loaded; a page error fails it.
     */
    withPage: ({ theme = 'pd', viewport = { width: 1400, height: 900 } } = {}, run) => app.withPage({ theme, viewport }, run),
    close: () => app.close(),
  };
}

/**
 * Makes a case with a board holding the given elements (plain records, z by
 * order) and opens it; returns {caseId, boardId}. `extraBoards` are further
 * boards of the same case, each {name, description, elements}.
 */
export async function seedBoard(page, elements, extraBoards = []) {
  return page.evaluate(
    ({ elements, extraBoards }) => {
      const { workspaceStore } = window.__cardsHarness;
      const ws = workspaceStore.getState();
      const caseId = ws.createCase('Sprawa testowa');
      const boardId = ws.createBoard(caseId, 'Tablica główna');
      const others = extraBoards.map((extra) => {
        const id = workspaceStore.getState().createBoard(caseId, extra.name, boardId);
        workspaceStore.getState().changeBoard(
          (board) => ({ ...board, description: extra.description ?? '', elements: extra.elements ?? [] }),
          { boardId: id, record: false },
        );
        return id;
      });
      const resolved = elements.map((element, z) => ({
        rotation: 0,
        ...element,
        z,
        ...(element.boardId === '$0' ? { boardId: others[0] } : {}),
        ...(element.boardId === '$1' ? { boardId: others[1] } : {}),
      }));
      workspaceStore.getState().openBoard(boardId);
      workspaceStore.getState().changeBoard((board) => ({ ...board, elements: resolved }), { record: false });
      return { caseId, boardId, others };
    },
    { elements, extraBoards },
  );
}

/** Stores a 64 × 48 PNG of two colours as image record `id`. */
export async function storeImage(page, id) {
  await page.evaluate(async (imageId) => {
    const canvas = new OffscreenCanvas(64, 48);
    const ctx = canvas.getContext('2d');
    ctx.fillStyle = '#2255aa';
    ctx.fillRect(0, 0, 64, 48);
    ctx.fillStyle = '#ee8822';
    ctx.fillRect(16, 12, 32, 24);
    const blob = await canvas.convertToBlob({ type: 'image/png' });
    await window.__cardsHarness.dbPutImage({
      id: imageId, caseId: null, blob, mime: 'image/png', width: 64, height: 48, name: 'x.png', createdAt: Date.now(),
    });
  }, id);
}

/** Names, ids and attributes of scene nodes that satisfy a predicate, found without `#id` selectors. */
export async function findNodes(page, predicateSource) {
  return page.evaluate((source) => {
    const stage = window.__cardsHarness.stage();
    const predicate = new Function('node', `return (${source})(node);`);
    return stage.find((node) => predicate(node)).map((node) => ({
      id: node.id(),
      name: node.name(),
      className: node.getClassName(),
      opacity: node.opacity(),
      x: node.x(),
      y: node.y(),
      text: node.getClassName() === 'Text' ? node.text() : undefined,
    }));
  }, predicateSource);
}

/** Waits until the stage has drawn at least the given number of board elements. */
export async function waitForElements(page, count) {
  await page.waitForFunction(
    (n) => {
      const stage = window.__cardsHarness.stage();
      return stage !== null && stage.find('.board-element').length >= n;
    },
    count,
  );
}
