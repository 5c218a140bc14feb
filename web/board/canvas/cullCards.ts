// Which cards the canvas mounts: those whose drawn area meets the visible
// board rectangle widened by a margin, plus the cards that must stay mounted
// (selected, edited). Drawing only these keeps frames short on large boards.
import type { BoardViewport, CardElement } from '../../model/boardRecords';
import { rectsOverlap, rotatedBounds, type BoardRect } from '../../model/boardGeometry';

/** Room around a card for its mounts, shadows and glows. */
const CARD_PAD = 40;
/** Room below a card for its chips and note slip or hanging note. */
const NOTE_ROOM = 420;

const drawnBoundsCache = new WeakMap<CardElement, BoardRect>();

/** The board rectangle a card may draw into, generously: its rotated bounds with room for what hangs below. */
export function drawnBounds(card: CardElement): BoardRect {
  let bounds = drawnBoundsCache.get(card);
  if (bounds) return bounds;
  const box = rotatedBounds(card);
  const hasNote = (card.note ?? '').trim() !== '';
  const below = CARD_PAD + (hasNote || (card.mentions?.length ?? 0) > 0 || (card.places?.length ?? 0) > 0 ? NOTE_ROOM : 0);
  // A turned card may hang its slip sideways.
  const side = card.rotation === 0 ? CARD_PAD : Math.max(CARD_PAD, below);
  bounds = { x: box.x - side, y: box.y - CARD_PAD, width: box.width + 2 * side, height: box.height + CARD_PAD + below };
  drawnBoundsCache.set(card, bounds);
  return bounds;
}

/** The board rectangle shown on a stage of that size, widened on every side by `margin` times its size. */
export function viewRect(viewport: BoardViewport, size: { width: number; height: number }, margin = 0): BoardRect {
  const width = size.width / viewport.scale;
  const height = size.height / viewport.scale;
  return {
    x: -viewport.x / viewport.scale - margin * width,
    y: -viewport.y / viewport.scale - margin * height,
    width: width * (1 + 2 * margin),
    height: height * (1 + 2 * margin),
  };
}

/** The cards (in their given order) that meet the rectangle, or that `keep` names. */
export function cullCards(
  cards: readonly CardElement[],
  rect: BoardRect,
  keep: ReadonlySet<string>,
): CardElement[] {
  return cards.filter((card) => keep.has(card.id) || rectsOverlap(drawnBounds(card), rect));
}

/**
 * The threads (in their given order) that may show in the rectangle: the box
 * of their two end cards' drawn areas, widened below by how far a hanging
 * thread can sag, meets it; or `keep` names them. A thread with an end not
 * in `cards` stays: the thread drawing leaves it out itself.
 */
export function cullThreads<T extends { id: string; fromId: string; toId: string }>(
  threads: readonly T[],
  cards: ReadonlyMap<string, CardElement>,
  rect: BoardRect,
  keep: ReadonlySet<string>,
): T[] {
  return threads.filter((thread) => {
    const from = cards.get(thread.fromId);
    const to = cards.get(thread.toId);
    if (!from || !to || keep.has(thread.id)) return true;
    const a = drawnBounds(from);
    const b = drawnBounds(to);
    const x = Math.min(a.x, b.x);
    const y = Math.min(a.y, b.y);
    const width = Math.max(a.x + a.width, b.x + b.width) - x;
    const height = Math.max(a.y + a.height, b.y + b.height) - y;
    // The chord is never longer than the box's diagonal, and a hanging thread sags at most 0.15 of it.
    const sag = 0.15 * Math.hypot(width, height);
    return rectsOverlap({ x, y, width, height: height + sag }, rect);
  });
}

/**
 * The ids of the cards and threads that meet any of the rectangles (the
 * regions of a running PNG export, which must be mounted wherever the view is).
 */
export function idsMeeting<T extends { id: string; fromId: string; toId: string }>(
  cards: readonly CardElement[],
  threads: readonly T[],
  placed: ReadonlyMap<string, CardElement>,
  rects: readonly BoardRect[],
): Set<string> {
  const ids = new Set<string>();
  const none: ReadonlySet<string> = new Set();
  for (const rect of rects) {
    for (const card of cullCards(cards, rect, none)) ids.add(card.id);
    for (const thread of cullThreads(threads, placed, rect, none)) ids.add(thread.id);
  }
  return ids;
}

/** The smallest rectangle holding all of them (at least one). */
export function boundingRect(rects: readonly [BoardRect, ...BoardRect[]]): BoardRect {
  const left = Math.min(...rects.map((rect) => rect.x));
  const top = Math.min(...rects.map((rect) => rect.y));
  const right = Math.max(...rects.map((rect) => rect.x + rect.width));
  const bottom = Math.max(...rects.map((rect) => rect.y + rect.height));
  return { x: left, y: top, width: right - left, height: bottom - top };
}
