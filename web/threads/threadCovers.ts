// The cards that matter for one thread's drawing: those lying over a window
// the thread reaches into, and those inside the box spanned by its end cards.
import { localToWorld } from '../model/boardGeometry';
import type { CardElement, ConnectionElement, Point } from '../model/boardRecords';
import { rectsOverlap, rotatedBounds, type BoardRect as Rect } from '../model/boardGeometry';
import { boundsIndex, type BoundsIndex } from './boundsIndex';

/** The board's placed elements (every element but threads) by id; a new map whenever the elements change. */
export type PlacedById = ReadonlyMap<string, CardElement>;

const cornerCache = new WeakMap<CardElement, Point[]>();
const boundsCache = new WeakMap<CardElement, Rect>();

/** The four corners of the element's rotated rectangle on the board, cached per element value. */
export function elementCorners(element: CardElement): Point[] {
  let corners = cornerCache.get(element);
  if (!corners) {
    corners = [
      { x: 0, y: 0 },
      { x: element.width, y: 0 },
      { x: element.width, y: element.height },
      { x: 0, y: element.height },
    ].map((p) => localToWorld(element, p));
    cornerCache.set(element, corners);
  }
  return corners;
}

function boundsOf(element: CardElement): Rect {
  let bounds = boundsCache.get(element);
  if (!bounds) {
    bounds = rotatedBounds(element);
    boundsCache.set(element, bounds);
  }
  return bounds;
}

const isWindow = (element: CardElement): boolean => element.kind === 'mapWindow' || element.kind === 'timelineWindow';

function cached<T>(cache: WeakMap<PlacedById, Map<string, T>>, placed: PlacedById, key: string, compute: () => T): T {
  let perSet = cache.get(placed);
  if (!perSet) {
    perSet = new Map();
    cache.set(placed, perSet);
  }
  if (!perSet.has(key)) perSet.set(key, compute());
  return perSet.get(key) as T;
}

const coverCache = new WeakMap<PlacedById, Map<string, Point[][] | undefined>>();

/**
 * For each end inside a window: the corners of every card lying above that
 * window and overlapping it. Undefined when no end is a window item.
 */
export function windowCovers(
  thread: Pick<ConnectionElement, 'fromId' | 'fromItem' | 'toId' | 'toItem'>,
  from: CardElement,
  to: CardElement,
  placed: PlacedById,
): Point[][] | undefined {
  const key = `${thread.fromId}|${thread.fromItem ?? ''}|${thread.toId}|${thread.toItem ?? ''}`;
  return cached(coverCache, placed, key, () => {
    const windows = [
      thread.fromItem !== undefined && isWindow(from) ? from : null,
      thread.toItem !== undefined && isWindow(to) ? to : null,
    ].filter((w): w is CardElement => w !== null);
    if (windows.length === 0) return undefined;
    const covers: Point[][] = [];
    for (const element of placed.values()) {
      const isOver = windows.some((w) => element.id !== w.id && element.z > w.z && rectsOverlap(boundsOf(element), boundsOf(w)));
      if (isOver) covers.push(elementCorners(element));
    }
    return covers;
  });
}

const crossedCache = new WeakMap<PlacedById, Map<string, CardElement[] | undefined>>();
const indexCache = new WeakMap<PlacedById, BoundsIndex<CardElement>>();

/** The placed elements by their bounds, built once per set. */
function placedIndex(placed: PlacedById): BoundsIndex<CardElement> {
  let index = indexCache.get(placed);
  if (!index) {
    index = boundsIndex([...placed.values()], boundsOf);
    indexCache.set(placed, index);
  }
  return index;
}

/** Every placed element overlapping the box around both end cards (the end cards included). */
export function crossedCards(
  thread: Pick<ConnectionElement, 'fromId' | 'toId'>,
  from: CardElement,
  to: CardElement,
  placed: PlacedById,
): CardElement[] | undefined {
  return cached(crossedCache, placed, `${thread.fromId}|${thread.toId}`, () => {
    const a = boundsOf(from);
    const b = boundsOf(to);
    const x = Math.min(a.x, b.x);
    const y = Math.min(a.y, b.y);
    const box = { x, y, width: Math.max(a.x + a.width, b.x + b.width) - x, height: Math.max(a.y + a.height, b.y + b.height) - y };
    const crossed = placedIndex(placed).meeting(box);
    return crossed.length === 0 ? undefined : crossed;
  });
}
