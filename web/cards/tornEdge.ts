// The outline of torn paper: corners pulled in, torn sides jittered.
import { hashUnit } from './hashUnit';

export type PaperSide = 'top' | 'right' | 'bottom' | 'left';

const STEP = 14;

/**
 * A closed polygon as a flat list x0, y0, x1, y1, … clockwise from the
 * top-left. Every corner is pulled inwards by up to `amplitude`; a torn side
 * gets a point every 14 units pulled inwards by up to twice that.
 */
export function tornEdgePoints(
  id: string,
  width: number,
  height: number,
  amplitude = 3,
  tornSides: readonly PaperSide[] = ['bottom'],
): number[] {
  const off = (seed: number): number => hashUnit(id, seed) * amplitude;
  const jit = (seed: number): number => hashUnit(id, seed) * amplitude * 2;
  const torn = (side: PaperSide): boolean => tornSides.includes(side);
  const points: number[] = [off(1), off(2)];
  if (torn('top')) for (let x = STEP, k = 10; x < width - STEP; x += STEP, k += 1) points.push(x, jit(k));
  points.push(width - off(3), off(4));
  if (torn('right')) for (let y = STEP, k = 60; y < height - STEP; y += STEP, k += 1) points.push(width - jit(k), y);
  points.push(width - off(5), height - off(6));
  if (torn('bottom')) {
    for (let x = width - STEP, k = 110; x > STEP; x -= STEP, k += 1) points.push(x, height - jit(k));
  }
  points.push(off(7), height - off(8));
  if (torn('left')) for (let y = height - STEP, k = 160; y > STEP; y -= STEP, k += 1) points.push(jit(k), y);
  return points;
}
