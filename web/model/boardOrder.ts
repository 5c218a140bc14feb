// The boards of a case in tree order: depth first from the root boards,
// siblings oldest first. The document menu, the case drawer and presentation
// mode list boards this way.
import { shownChildBoards, type BoardTreeFields } from './boardTree';
import type { Board } from './boardRecords';
import { getOwn } from './recordHelpers';

export interface BoardTreeEntry<B extends BoardTreeFields = Board> {
  board: B;
  /** 0 for a root board. */
  depth: number;
}

/**
 * The case's boards depth first, each with its depth, each listed once. A
 * board whose parent chain never reaches a root board is listed at the root
 * (see `shownParentIds`).
 */
export function flattenBoardTree<B extends BoardTreeFields>(
  boards: Readonly<Record<string, B>>,
  caseId: string,
): BoardTreeEntry<B>[] {
  const visited = new Set<string>();
  const entries: BoardTreeEntry<B>[] = [];
  // Walked with an explicit stack, so a long chain of sub-boards cannot exhaust the call stack.
  const stack: BoardTreeEntry<B>[] = shownChildBoards(boards, null, caseId).map((board) => ({ board, depth: 0 })).reverse();
  while (stack.length > 0) {
    const entry = stack.pop() as BoardTreeEntry<B>;
    if (visited.has(entry.board.id)) continue;
    visited.add(entry.board.id);
    entries.push(entry);
    const below = shownChildBoards(boards, entry.board.id, caseId);
    for (let i = below.length - 1; i >= 0; i -= 1) stack.push({ board: below[i], depth: entry.depth + 1 });
  }
  return entries;
}

export function boardsInTreeOrder(boards: Readonly<Record<string, Board>>, caseId: string): Board[] {
  return flattenBoardTree(boards, caseId).map((entry) => entry.board);
}

/** The board `step` places away in its case's tree order, or null past either end. */
export function adjacentBoard(boards: Readonly<Record<string, Board>>, boardId: string, step: 1 | -1): Board | null {
  const board = getOwn(boards, boardId);
  if (!board) return null;
  const order = boardsInTreeOrder(boards, board.caseId);
  const index = order.findIndex((candidate) => candidate.id === boardId);
  if (index < 0) return null;
  return order[index + step] ?? null;
}
