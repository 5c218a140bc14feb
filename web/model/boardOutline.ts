// What the tabs, the document menu and the case drawer show of boards: their
// place in the tree, name and description. A pan or zoom replaces a board
// record with every step; the outline stays the same object then, so these
// lists do not re-render while the canvas moves.
import type { Board } from './boardRecords';
import { useWorkspace } from './workspaceStore';

export type BoardOutline = Pick<Board, 'id' | 'caseId' | 'parentBoardId' | 'name' | 'description' | 'createdAt'>;

export type BoardOutlines = Readonly<Record<string, BoardOutline>>;

function outlineOf(board: Board): BoardOutline {
  const { id, caseId, parentBoardId, name, description, createdAt } = board;
  return { id, caseId, parentBoardId: parentBoardId ?? null, name, description, createdAt };
}

function sameOutline(a: BoardOutline, b: BoardOutline): boolean {
  return (
    a.id === b.id &&
    a.caseId === b.caseId &&
    a.parentBoardId === b.parentBoardId &&
    a.name === b.name &&
    a.description === b.description &&
    a.createdAt === b.createdAt
  );
}

/** A selector that keeps returning its previous outline while the boards' outlines are unchanged. */
export function createOutlineSelector(): (boards: Readonly<Record<string, Board>>) => BoardOutlines {
  let lastBoards: Readonly<Record<string, Board>> | null = null;
  let lastOutline: Record<string, BoardOutline> = {};
  return (boards) => {
    if (boards === lastBoards) return lastOutline;
    lastBoards = boards;
    const ids = Object.keys(boards);
    let changed = ids.length !== Object.keys(lastOutline).length;
    const next: Record<string, BoardOutline> = {};
    for (const id of ids) {
      const outline = outlineOf(boards[id]);
      const previous = Object.prototype.hasOwnProperty.call(lastOutline, id) ? lastOutline[id] : undefined;
      if (previous && sameOutline(previous, outline)) next[id] = previous;
      else {
        next[id] = outline;
        changed = true;
      }
    }
    if (changed) lastOutline = next;
    return lastOutline;
  };
}

const selectOutlines = createOutlineSelector();
const selectBoards = (state: { boards: Readonly<Record<string, Board>> }) => selectOutlines(state.boards);

/** The outlines of all boards of the workspace; a new object only when one of them changes. */
export function useBoardOutlines(): BoardOutlines {
  return useWorkspace(selectBoards);
}
