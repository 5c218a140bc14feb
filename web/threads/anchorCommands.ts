// Choosing where threads may attach: on chosen elements or on the whole board.
import { withElements } from '../model/boardOps';
import type { Board } from '../model/boardRecords';
import { workspaceStore } from '../model/workspaceStore';
import { withAnchors } from './anchors';

function boardWithAnchors(board: Board, isChosen: (id: string) => boolean, ids: readonly string[] | null): Board {
  let isChanged = false;
  const elements = board.elements.map((element) => {
    if (!isChosen(element.id)) return element;
    const next = withAnchors(element, ids);
    if (next !== element) isChanged = true;
    return next;
  });
  return isChanged ? withElements(board, elements) : board;
}

/** Sets the anchors of the chosen elements of the active board in one undo step. */
export function setAnchors(elementIds: Iterable<string>, ids: readonly string[] | null): void {
  const chosen = new Set(elementIds);
  workspaceStore.getState().changeBoard((board) => boardWithAnchors(board, (id) => chosen.has(id), ids));
}

/** Sets the anchors of every element of the active board in one undo step. */
export function setBoardAnchors(ids: readonly string[] | null): void {
  workspaceStore.getState().changeBoard((board) => boardWithAnchors(board, () => true, ids));
}
