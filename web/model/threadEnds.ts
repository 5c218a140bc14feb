// The ends of threads: a board element, or an item (a map shape, a place pin
// or area, a timeline item) shown inside a map or timeline window.
import type { Board, ConnectionElement } from './boardRecords';
import { newConnection } from './elementFactories';
import { appendElements } from './boardOps';

export interface ThreadEnd {
  id: string;
  item?: string;
}

/** {id} for an id text, the end itself otherwise. */
export function toEndRef(end: string | ThreadEnd): ThreadEnd {
  return typeof end === 'string' ? { id: end } : end;
}

/** Same element and same item (an absent item equals an absent item). */
export function sameEnd(a: ThreadEnd, b: ThreadEnd): boolean {
  return a.id === b.id && (a.item ?? undefined) === (b.item ?? undefined);
}

/**
 * Two things inside one window may be joined; an element and a thing inside
 * it may not, nor an element with itself.
 */
export function areDistinctEnds(a: ThreadEnd, b: ThreadEnd): boolean {
  if (a.id !== b.id) return true;
  return a.item !== undefined && b.item !== undefined && a.item !== b.item;
}

const threadEnds = (thread: ConnectionElement): [ThreadEnd, ThreadEnd] => [
  { id: thread.fromId, item: thread.fromItem },
  { id: thread.toId, item: thread.toItem },
];

/**
 * The board with a new thread on top between the two ends; the board itself
 * when the ends are not distinct or a thread already joins them either way.
 */
export function addConnection(board: Board, from: ThreadEnd, to: ThreadEnd, color?: string, width?: number): Board {
  if (!areDistinctEnds(from, to)) return board;
  for (const element of board.elements) {
    if (element.kind !== 'connection') continue;
    const [a, b] = threadEnds(element);
    if ((sameEnd(a, from) && sameEnd(b, to)) || (sameEnd(a, to) && sameEnd(b, from))) return board;
  }
  const thread: ConnectionElement = {
    ...newConnection(from.id, to.id, color, width),
    ...(from.item !== undefined ? { fromItem: from.item } : {}),
    ...(to.item !== undefined ? { toItem: to.item } : {}),
  };
  return appendElements(board, [thread]);
}
