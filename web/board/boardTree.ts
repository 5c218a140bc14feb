// The tree of sub-boards of each case, through `parentBoardId` (null for a root).
import type { Board } from '../model/boardRecords';
import type { MapDocument, Timeline } from '../model/registryRecords';
import { getOwn } from '../model/recordHelpers';

/** What the tree reads of a board; the functions take whole boards or only these fields. */
export type BoardTreeFields = Pick<Board, 'id' | 'caseId' | 'parentBoardId' | 'createdAt'>;

const parentOf = (board: Pick<Board, 'parentBoardId'>): string | null => board.parentBoardId ?? null;

/** The case's boards directly below `parentId`, oldest first. */
export function childBoards<B extends BoardTreeFields>(boards: Iterable<B>, parentId: string | null, caseId: string): B[] {
  const children: B[] = [];
  for (const board of boards) if (board.caseId === caseId && parentOf(board) === parentId) children.push(board);
  return children.sort((a, b) => a.createdAt - b.createdAt);
}

/** Every board below `boardId`, breadth first, each once; a stored cycle cannot loop. */
export function descendantBoardIds(boards: Iterable<Pick<Board, 'id' | 'parentBoardId'>>, boardId: string): string[] {
  const childrenOf = new Map<string, string[]>();
  for (const board of boards) {
    const parent = parentOf(board);
    if (parent === null) continue;
    const list = childrenOf.get(parent);
    if (list) list.push(board.id);
    else childrenOf.set(parent, [board.id]);
  }
  const seen = new Set<string>([boardId]);
  const result: string[] = [];
  const queue = [boardId];
  for (let index = 0; index < queue.length; index += 1) {
    for (const child of childrenOf.get(queue[index]) ?? []) {
      if (seen.has(child)) continue;
      seen.add(child);
      result.push(child);
      queue.push(child);
    }
  }
  return result;
}

/** The board and its ancestors, root first; empty for an unknown id. */
export function boardPath<B extends Pick<Board, 'id' | 'parentBoardId'>>(
  boardsById: Readonly<Record<string, B>>,
  boardId: string,
): B[] {
  const path: B[] = [];
  const seen = new Set<string>();
  let current = getOwn(boardsById, boardId);
  while (current !== undefined && !seen.has(current.id)) {
    seen.add(current.id);
    path.push(current);
    current = getOwn(boardsById, parentOf(current));
  }
  return path.reverse();
}

/** The record with that id only when it belongs to the case. */
function inCase<T extends { caseId: string }>(
  recordsById: Readonly<Record<string, T>>,
  id: string | null | undefined,
  caseId: string,
): T | undefined {
  const record = getOwn(recordsById, id);
  return record !== undefined && record.caseId === caseId ? record : undefined;
}

/**
 * Every board element that points at a board, map or timeline resolves it
 * through these, so no card shows a document of another case.
 */
export const caseBoard = (boardsById: Readonly<Record<string, Board>>, id: string | null | undefined, caseId: string) =>
  inCase(boardsById, id, caseId);

export const caseMap = (mapsById: Readonly<Record<string, MapDocument>>, id: string | null | undefined, caseId: string) =>
  inCase(mapsById, id, caseId);

export const caseTimeline = (
  timelinesById: Readonly<Record<string, Timeline>>,
  id: string | null | undefined,
  caseId: string,
) => inCase(timelinesById, id, caseId);
