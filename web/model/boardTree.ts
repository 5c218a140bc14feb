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

/** What the shown tree reads of a board. */
type ParentFields = Pick<Board, 'id' | 'parentBoardId'> & { caseId?: string };

/**
 * Each board's parent as the trees show it (the case drawer, the document
 * menu, the tab's path, presentation order, deletion with sub-boards): its
 * stored parent while that parent is a board of its case and not on a cycle
 * of parents with it; else null, so a board whose parent chain never reaches
 * a root is shown at its case's root, and a board below it stays below it.
 * The stored parent is never changed. Of two boards with one id the first counts.
 */
export function shownParentIds(boards: Iterable<ParentFields>): Map<string, string | null> {
  const byId = new Map<string, ParentFields>();
  for (const board of boards) if (!byId.has(board.id)) byId.set(board.id, board);
  const parents = new Map<string, string | null>();
  for (const board of byId.values()) {
    const parentId = parentOf(board);
    const parent = parentId === null ? undefined : byId.get(parentId);
    parents.set(board.id, parent !== undefined && parent.caseId === board.caseId ? parentId : null);
  }
  // Every board on a cycle of parents becomes a root; a chain leading into a cycle keeps its parents.
  const done = new Set<string>();
  for (const start of byId.keys()) {
    const walk: string[] = [];
    const onWalk = new Map<string, number>();
    let current: string | null = start;
    while (current !== null && !done.has(current)) {
      const at = onWalk.get(current);
      if (at !== undefined) {
        for (const member of walk.slice(at)) parents.set(member, null);
        break;
      }
      onWalk.set(current, walk.length);
      walk.push(current);
      current = parents.get(current) ?? null;
    }
    for (const met of walk) done.add(met);
  }
  return parents;
}

const shownParentsCache = new WeakMap<object, Map<string, string | null>>();

/** `shownParentIds` of a record of boards by id, worked out once per record object. */
export function shownParentsOf(boardsById: Readonly<Record<string, ParentFields>>): ReadonlyMap<string, string | null> {
  let parents = shownParentsCache.get(boardsById);
  if (parents === undefined) {
    parents = shownParentIds(Object.values(boardsById));
    shownParentsCache.set(boardsById, parents);
  }
  return parents;
}

const shownChildrenCache = new WeakMap<object, Map<string, BoardTreeFields[]>>();
const childrenKey = (parentId: string | null, caseId: string) => (parentId === null ? `root:${caseId}` : `board:${parentId}`);

/**
 * The case's boards directly below `parentId` (null: its roots) in the shown
 * tree, oldest first; worked out once per record object.
 */
export function shownChildBoards<B extends BoardTreeFields>(
  boardsById: Readonly<Record<string, B>>,
  parentId: string | null,
  caseId: string,
): B[] {
  let lists = shownChildrenCache.get(boardsById);
  if (lists === undefined) {
    lists = new Map();
    const parents = shownParentsOf(boardsById);
    for (const board of Object.values(boardsById)) {
      const key = childrenKey(parents.get(board.id) ?? null, board.caseId);
      const list = lists.get(key);
      if (list) list.push(board);
      else lists.set(key, [board]);
    }
    for (const list of lists.values()) list.sort((a, b) => a.createdAt - b.createdAt);
    shownChildrenCache.set(boardsById, lists);
  }
  return [...((lists.get(childrenKey(parentId, caseId)) ?? []) as B[])];
}

/** Every board below `boardId` in the shown tree, breadth first, each once. */
export function descendantBoardIds(boards: Iterable<ParentFields>, boardId: string): string[] {
  const childrenOf = new Map<string, string[]>();
  for (const [id, parent] of shownParentIds(boards)) {
    if (parent === null) continue;
    const list = childrenOf.get(parent);
    if (list) list.push(id);
    else childrenOf.set(parent, [id]);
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

/** The board and its ancestors in the shown tree, root first; empty for an unknown id. */
export function boardPath<B extends ParentFields>(boardsById: Readonly<Record<string, B>>, boardId: string): B[] {
  const parents = shownParentsOf(boardsById);
  const path: B[] = [];
  const seen = new Set<string>();
  let current = getOwn(boardsById, boardId);
  while (current !== undefined && !seen.has(current.id)) {
    seen.add(current.id);
    path.push(current);
    current = getOwn(boardsById, parents.get(current.id) ?? null);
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
