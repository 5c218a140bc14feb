// The tree of sub-boards of each case, through `parentBoardId` (null for a root).
import type { Board } from './boardRecords';
import type { MapDocument, Timeline } from './registryRecords';
import { getOwn } from './recordHelpers';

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

/**
 * The boards with every parent made valid: a parent that is missing or of
 * another case becomes null, and each cycle is broken, in list order, at the
 * board whose parent closes it. Boards whose parent stays are returned as
 * they were; the others as copies with `parentBoardId` null.
 */
export function repairBoardParents<B extends Pick<Board, 'id' | 'caseId' | 'parentBoardId'>>(boards: readonly B[]): B[] {
  const byId = new Map<string, B>();
  for (const board of boards) if (!byId.has(board.id)) byId.set(board.id, board);
  const parents = new Map<B, string | null>();
  for (const board of boards) {
    const parentId = parentOf(board);
    const parent = parentId === null ? undefined : byId.get(parentId);
    parents.set(board, parent !== undefined && parent.caseId === board.caseId ? parentId : null);
  }
  const proven = new Set<B>();
  for (const board of boards) {
    const walk: B[] = [];
    const onWalk = new Set<B>();
    let current: B | undefined = board;
    while (current !== undefined && !proven.has(current)) {
      walk.push(current);
      onWalk.add(current);
      const parentId: string | null = parents.get(current) ?? null;
      const next: B | undefined = parentId === null ? undefined : byId.get(parentId);
      if (next !== undefined && onWalk.has(next)) {
        parents.set(current, null);
        break;
      }
      current = next;
    }
    for (const met of walk) proven.add(met);
  }
  return boards.map((board) => {
    const parentId = parents.get(board) ?? null;
    return parentId === parentOf(board) && board.parentBoardId !== undefined ? board : { ...board, parentBoardId: parentId };
  });
}
