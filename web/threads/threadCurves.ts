// The hanging thread of the cork theme: a quadratic curve whose control point
// lies below the middle of the chord.
import type { Point } from '../model/boardRecords';

/** [a.x, a.y, cx, cy, b.x, b.y]: the control point is the chord's middle lowered by sag × its length. */
export function sagCurve(a: Point, b: Point, sag = 0.15): [number, number, number, number, number, number] {
  const length = Math.hypot(b.x - a.x, b.y - a.y);
  return [a.x, a.y, (a.x + b.x) / 2, (a.y + b.y) / 2 + sag * length, b.x, b.y];
}

/** The point at t = 0.5 of such a curve, where a thread's label sits. */
export function curveMidpoint(path: readonly number[]): Point {
  return {
    x: 0.25 * path[0] + 0.5 * path[2] + 0.25 * path[4],
    y: 0.25 * path[1] + 0.5 * path[3] + 0.25 * path[5],
  };
}
