// The stacking order of a board's elements (`z`, bottom to top). Threads carry
// a z too, which orders them among themselves only.
import type { Board, BoardElement, CardElement } from '../model/boardRecords';
import { maxZ, withElements } from '../model/boardOps';
import { rectsOverlap, rotatedBounds } from '../model/boardGeometry';

/** Replaces the z of the listed elements; the others stay the same objects. */
function withZ(board: Board, zById: ReadonlyMap<string, number>): Board {
  if (zById.size === 0) return board;
  return withElements(
    board,
    board.elements.map((element) => {
      const z = zById.get(element.id);
      return z === undefined || z === element.z ? element : { ...element, z };
    }),
  );
}

const byZ = (a: BoardElement, b: BoardElement) => a.z - b.z;

/** The chosen elements (threads too), in z order, above everything else. */
export function bringToFront(board: Board, ids: Iterable<string>): Board {
  const chosen = new Set(ids);
  const top = maxZ(board);
  const moved = board.elements.filter((element) => chosen.has(element.id)).sort(byZ);
  return withZ(board, new Map(moved.map((element, index) => [element.id, top + index + 1])));
}

/** The chosen elements, in z order, below everything else. */
export function sendToBack(board: Board, ids: Iterable<string>): Board {
  const chosen = new Set(ids);
  let lowest = Infinity;
  for (const element of board.elements) if (element.z < lowest) lowest = element.z;
  if (lowest === Infinity) lowest = 0;
  const moved = board.elements.filter((element) => chosen.has(element.id)).sort(byZ);
  const start = lowest - moved.length;
  return withZ(board, new Map(moved.map((element, index) => [element.id, start + index])));
}

/**
 * Moves the chosen cards one layer up (+1) or down (−1): past the nearest
 * card that overlaps one of them, as one block. A card that overlaps nothing
 * stays where it is. Every card is then numbered 0, 1, 2, … in the new order.
 */
export function moveLayer(board: Board, ids: Iterable<string>, direction: 1 | -1): Board {
  const chosenIds = new Set(ids);
  const order = board.elements
    .map((element, index) => ({ element, index }))
    .filter((entry): entry is { element: CardElement; index: number } => entry.element.kind !== 'connection')
    .sort((a, b) => a.element.z - b.element.z || a.index - b.index)
    .map((entry) => entry.element);
  const chosen = order.filter((element) => chosenIds.has(element.id));
  if (chosen.length === 0) return board;
  const chosenBounds = chosen.map(rotatedBounds);
  const isCandidate = (element: CardElement): boolean => {
    if (chosenIds.has(element.id)) return false;
    const bounds = rotatedBounds(element);
    return chosenBounds.some((other) => rectsOverlap(bounds, other));
  };
  let target: CardElement | undefined;
  if (direction === 1) {
    const lowest = order.indexOf(chosen[0]);
    target = order.slice(lowest + 1).find(isCandidate);
  } else {
    const highest = order.indexOf(chosen[chosen.length - 1]);
    target = order.slice(0, highest).reverse().find(isCandidate);
  }
  if (target === undefined) return board;
  const rest = order.filter((element) => !chosenIds.has(element.id));
  const at = rest.indexOf(target) + (direction === 1 ? 1 : 0);
  const next = [...rest.slice(0, at), ...chosen, ...rest.slice(at)];
  return withZ(board, new Map(next.map((element, index) => [element.id, index])));
}
