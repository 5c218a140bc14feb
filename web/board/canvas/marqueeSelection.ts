// The marquee's outcome: a click (under 3 screen px of travel) or the cards
// whose rotated bounds strictly overlap the dragged rectangle.
import type { BoardElement, Point } from '../../model/boardRecords';
import { rectFromCorners, rectsOverlap, rotatedBounds } from '../../model/boardGeometry';

/** Travel under this many screen pixels is a click. */
export const CLICK_DISTANCE = 3;

export function isClick(start: Point, end: Point): boolean {
  return Math.hypot(end.x - start.x, end.y - start.y) < CLICK_DISTANCE;
}

/** The ids of the cards (never threads) under the rectangle of two board points, in board order. */
export function marqueeHits(elements: readonly BoardElement[], a: Point, b: Point): string[] {
  const rect = rectFromCorners(a, b);
  const hits: string[] = [];
  for (const element of elements) {
    if (element.kind !== 'connection' && rectsOverlap(rotatedBounds(element), rect)) hits.push(element.id);
  }
  return hits;
}

/**
 * The selection after a marquee: the hits, or with Shift the old selection
 * followed by the new hits not already in it.
 */
export function marqueeSelection(previous: readonly string[], hits: readonly string[], additive: boolean): string[] {
  if (!additive) return [...hits];
  const had = new Set(previous);
  return [...previous, ...hits.filter((id) => !had.has(id))];
}
