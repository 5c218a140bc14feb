// The outline of torn paper: corners pulled in, torn sides jittered.
import { hashUnit } from './hashUnit';
import { repeatsWithin, type LocalBox, type Span } from './visibleArea';

export type PaperSide = 'top' | 'right' | 'bottom' | 'left';

const STEP = 14;

/**
 * A closed polygon as a flat list x0, y0, x1, y1, … clockwise from the
 * top-left. Every corner is pulled inwards by up to `amplitude`; a torn side
 * gets a point every 14 units pulled inwards by up to twice that, only within
 * `visible` (the part of the shape near the view, all of it when null) and
 * at most MAX_DECORATION_REPEATS points a side: elsewhere the side is straight.
 */
export function tornEdgePoints(
  id: string,
  width: number,
  height: number,
  amplitude = 3,
  tornSides: readonly PaperSide[] = ['bottom'],
  visible: LocalBox | null = null,
): number[] {
  const off = (seed: number): number => hashUnit(id, seed) * amplitude;
  const jit = (seed: number): number => hashUnit(id, seed) * amplitude * 2;
  const torn = (side: PaperSide): boolean => tornSides.includes(side);
  /** The torn points of a side `length` long, counted from its start, within `span` of that count. */
  const along = (length: number, span: Span | null) => repeatsWithin(STEP, STEP, length - STEP, span);
  /** A span of the frame's axis as a count from the far end of a side `length` long. */
  const fromEnd = (length: number, span: Span | undefined): Span | null =>
    span === undefined ? null : { from: length - span.to, to: length - span.from };

  const points: number[] = [off(1), off(2)];
  if (torn('top')) for (const { index, at } of along(width, visible?.x ?? null)) points.push(at, jit(10 + index));
  points.push(width - off(3), off(4));
  if (torn('right')) for (const { index, at } of along(height, visible?.y ?? null)) points.push(width - jit(60 + index), at);
  points.push(width - off(5), height - off(6));
  if (torn('bottom')) {
    for (const { index, at } of along(width, fromEnd(width, visible?.x))) points.push(width - at, height - jit(110 + index));
  }
  points.push(off(7), height - off(8));
  if (torn('left')) for (const { index, at } of along(height, fromEnd(height, visible?.y))) points.push(jit(160 + index), height - at);
  return points;
}
