// Set-up of the thread tests: the application with the board canvas, built
// from the threads harness, in one Chromium; the board helpers read the same
// window object. Scene nodes are found by their contract names.
import { fileURLToPath } from 'node:url';
import { join } from 'node:path';
import { drawnCentre, startBoardHarness } from '../board/boardHarness.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));

/** The application from the threads harness: the board helpers work on it, and the registry stores are reachable too. */
export function startThreadsHarness() {
  return startBoardHarness(join(here, 'harness/harness.tsx'), 'morvenna-threads-harness-');
}

/** The page point at the centre of a named scene node (the first one, or the one with that id), drawn as the scene holds it now. */
export const nodeCentre = (page, name, id) => drawnCentre(page, name, id);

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
