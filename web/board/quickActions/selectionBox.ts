// The box the quick-actions bar places itself against: the selected
// elements' bounds on the canvas, widened for the transformer's handles
// (its rotation handle above all).
import type { BoardElement, BoardViewport, CardElement } from '../../model/boardRecords';
import type { WindowContext } from '../../registry/links/relations';
import { threadEndPoint } from '../../threads/threadEndPoint';
import { boardToScreen, rotatedBounds, type BoardRect } from '../../model/boardGeometry';
import type { Rect } from './placeToolbar';

/** The widening: 6 px left, right and below, 36 px above. */
export const BOX_SIDE = 6;
export const BOX_TOP = 36;

/** A thread's box: the span of its two end points, or null when an end is not a card of the board. */
function threadBox(
  thread: Extract<BoardElement, { kind: 'connection' }>,
  cards: ReadonlyMap<string, CardElement>,
  context: WindowContext,
): BoardRect | null {
  const from = cards.get(thread.fromId);
  const to = cards.get(thread.toId);
  if (from === undefined || to === undefined) return null;
  const a = threadEndPoint(from, thread.fromItem, context).p;
  const b = threadEndPoint(to, thread.toItem, context).p;
  return { x: Math.min(a.x, b.x), y: Math.min(a.y, b.y), width: Math.abs(a.x - b.x), height: Math.abs(a.y - b.y) };
}

/**
 * The widened canvas box of the selected elements. A thread whose ends are
 * not both cards of the board adds nothing; with nothing else the box is an
 * empty one at the board origin.
 */
export function selectionBox(
  elements: readonly BoardElement[],
  selection: readonly string[],
  viewport: BoardViewport,
  context: WindowContext,
): Rect {
  const chosen = new Set(selection);
  const cards = new Map<string, CardElement>();
  for (const el of elements) if (el.kind !== 'connection') cards.set(el.id, el);
  let left = Infinity;
  let top = Infinity;
  let right = -Infinity;
  let bottom = -Infinity;
  for (const el of elements) {
    if (!chosen.has(el.id)) continue;
    const box = el.kind === 'connection' ? threadBox(el, cards, context) : rotatedBounds(el);
    if (box === null) continue;
    left = Math.min(left, box.x);
    top = Math.min(top, box.y);
    right = Math.max(right, box.x + box.width);
    bottom = Math.max(bottom, box.y + box.height);
  }
  if (left === Infinity) left = top = right = bottom = 0;
  const a = boardToScreen({ x: left, y: top }, viewport);
  const b = boardToScreen({ x: right, y: bottom }, viewport);
  return {
    x: a.x - BOX_SIDE,
    y: a.y - BOX_TOP,
    width: b.x - a.x + 2 * BOX_SIDE,
    height: b.y - a.y + BOX_TOP + BOX_SIDE,
  };
}
