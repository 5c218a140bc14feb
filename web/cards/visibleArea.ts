// Decoration that repeats with a card's size (ruled lines, torn edges) is
// drawn only for the part of the card near the view, and never more than
// MAX_DECORATION_REPEATS times along one side: a damaged or huge card cannot
// make the canvas draw without end. The board canvas tells here which part
// of the board it draws; a card longer than DECORATION_FULL_LENGTH on a side
// follows it, in steps, and a smaller card draws its decoration whole.
import { useMemo } from 'react';
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';
import { worldToLocal, type BoardRect, type RotatedRect } from '../model/boardGeometry';

/** At most this many repeats of one decoration along one side of a card. */
export const MAX_DECORATION_REPEATS = 500;
/** A card side up to this long draws its decoration whole. */
export const DECORATION_FULL_LENGTH = 4000;
/** A long card's visible part is widened to multiples of this, so small moves of the view redraw nothing. */
const SPAN_STEP = 1024;

/** A range along one axis of a card's own frame. */
export interface Span {
  from: number;
  to: number;
}

/** The part of a card to decorate, in the card's own frame. */
export interface LocalBox {
  x: Span;
  y: Span;
}

const areaStore = createStore<{ area: BoardRect | null }>(() => ({ area: null }));

/** The board canvas's drawn area (the view and its margin), in board units; null when no board is drawn. */
export function setVisibleArea(area: BoardRect | null): void {
  const current = areaStore.getState().area;
  if (
    current === area ||
    (current !== null &&
      area !== null &&
      current.x === area.x &&
      current.y === area.y &&
      current.width === area.width &&
      current.height === area.height)
  ) {
    return;
  }
  areaStore.setState({ area });
}

/** The part of the element's own frame that the area covers: the bounds of the area's corners turned into the frame. */
export function localBoxOf(element: Pick<RotatedRect, 'x' | 'y' | 'rotation'>, area: BoardRect): LocalBox {
  const corners = [
    { x: area.x, y: area.y },
    { x: area.x + area.width, y: area.y },
    { x: area.x + area.width, y: area.y + area.height },
    { x: area.x, y: area.y + area.height },
  ].map((corner) => worldToLocal(element, corner));
  const xs = corners.map((corner) => corner.x);
  const ys = corners.map((corner) => corner.y);
  return {
    x: { from: Math.min(...xs), to: Math.max(...xs) },
    y: { from: Math.min(...ys), to: Math.max(...ys) },
  };
}

const snapDown = (value: number) => Math.floor(value / SPAN_STEP) * SPAN_STEP;
const snapUp = (value: number) => Math.ceil(value / SPAN_STEP) * SPAN_STEP;

/**
 * The part of a card to decorate, or null to decorate it whole: a card whose
 * sides are both within DECORATION_FULL_LENGTH, or any card while no area is known.
 */
export function useDecoratedBox(element: RotatedRect): LocalBox | null {
  const long = element.width > DECORATION_FULL_LENGTH || element.height > DECORATION_FULL_LENGTH;
  // A text key, so the card draws again only when its snapped box changes.
  const key = useStore(areaStore, (state) => {
    if (!long || state.area === null) return '';
    const box = localBoxOf(element, state.area);
    return [snapDown(box.x.from), snapUp(box.x.to), snapDown(box.y.from), snapUp(box.y.to)].join(' ');
  });
  return useMemo(() => {
    if (key === '') return null;
    const [xFrom, xTo, yFrom, yTo] = key.split(' ').map(Number);
    return { x: { from: xFrom, to: xTo }, y: { from: yFrom, to: yTo } };
  }, [key]);
}

/**
 * The positions start + step·i (i = 0, 1, …) before `end` that lie within
 * `span`, at most MAX_DECORATION_REPEATS of them, with their indexes.
 */
export function repeatsWithin(
  start: number,
  step: number,
  end: number,
  span: Span | null = null,
): { index: number; at: number }[] {
  const found: { index: number; at: number }[] = [];
  if (!(step > 0) || !Number.isFinite(start) || !Number.isFinite(end)) return found;
  const from = span === null ? start : Math.max(start, span.from);
  const to = span === null ? end : Math.min(end, span.to);
  for (let index = Math.max(0, Math.ceil((from - start) / step)); found.length < MAX_DECORATION_REPEATS; index += 1) {
    const at = start + step * index;
    if (at >= end || at > to) break;
    found.push({ index, at });
  }
  return found;
}
