// Pure operations over board elements. A board given to them is never
// modified; unchanged elements stay the very same objects, so undo snapshots
// and saves share them.
import type { Board, BoardElement, ConnectionElement } from './boardRecords';
import { newId } from './recordHelpers';

export function withElements(board: Board, elements: BoardElement[]): Board {
  return { ...board, elements, updatedAt: Date.now() };
}

/** The largest z of the board's elements, never below 0. */
export function maxZ(board: Board): number {
  let highest = 0;
  for (const element of board.elements) if (element.z > highest) highest = element.z;
  return highest;
}

/** Adds the elements on top in the given order: the i-th (1-based) gets maxZ + i. */
export function appendElements(board: Board, newElements: readonly BoardElement[]): Board {
  const top = maxZ(board);
  const added = newElements.map((element, index) => ({ ...element, z: top + index + 1 }));
  return withElements(board, [...board.elements, ...added]);
}

/**
 * The element with the changes merged in: a change whose value is undefined
 * removes that field; an id or kind among the changes is ignored.
 */
export function patchedElement<E extends BoardElement>(element: E, changes: Readonly<Record<string, unknown>>): E {
  const merged: Record<string, unknown> = { ...element };
  for (const [key, value] of Object.entries(changes)) {
    if (key === 'id' || key === 'kind') continue;
    if (value === undefined) delete merged[key];
    else merged[key] = value;
  }
  return merged as E;
}

/**
 * Merges the changes into the element with that id (see `patchedElement`);
 * the other elements stay the same objects. A missing id changes nothing but
 * updatedAt.
 */
export function patchElement(board: Board, id: string, changes: Readonly<Record<string, unknown>>): Board {
  const elements = board.elements.map((element) => (element.id === id ? patchedElement(element, changes) : element));
  return withElements(board, elements);
}

/** Removes the elements and every thread attached to one of them. */
export function deleteElements(board: Board, ids: Iterable<string>): Board {
  const gone = new Set(ids);
  const kept = board.elements.filter(
    (element) =>
      !gone.has(element.id) && !(element.kind === 'connection' && (gone.has(element.fromId) || gone.has(element.toId))),
  );
  return withElements(board, kept);
}

export interface CopiedElements {
  copies: BoardElement[];
  /** New ids of the element copies in z order; thread copies are not listed. */
  newIds: string[];
}

/**
 * Copies the chosen elements (threads excepted) moved by `offset`, plus every
 * thread whose two ends are both among them, re-pointed at the copies.
 */
export function copyElements(elements: readonly BoardElement[], ids: Iterable<string>, offset = 20): CopiedElements {
  const chosen = new Set(ids);
  const originals = elements
    .filter((element) => chosen.has(element.id) && element.kind !== 'connection')
    .sort((a, b) => a.z - b.z);
  const idMap = new Map<string, string>();
  const cardCopies: BoardElement[] = originals.map((element) => {
    const id = newId();
    idMap.set(element.id, id);
    return { ...element, id, x: (element as { x: number }).x + offset, y: (element as { y: number }).y + offset } as BoardElement;
  });
  const threadCopies: ConnectionElement[] = [];
  for (const element of elements) {
    if (element.kind !== 'connection') continue;
    const fromId = idMap.get(element.fromId);
    const toId = idMap.get(element.toId);
    if (fromId !== undefined && toId !== undefined) threadCopies.push({ ...element, id: newId(), fromId, toId });
  }
  return { copies: [...cardCopies, ...threadCopies], newIds: cardCopies.map((copy) => copy.id) };
}

export function duplicateElements(board: Board, ids: Iterable<string>, offset = 20): { board: Board; newIds: string[] } {
  const { copies, newIds } = copyElements(board.elements, ids, offset);
  return { board: appendElements(board, copies), newIds };
}
