// The path of a thread: straight on paper, hanging on cork.
import type { Context } from 'konva/lib/Context';
import type { Point } from '../model/boardRecords';
import type { Theme } from '../ui/themes';
import { sagCurve } from './threadCurves';

export interface ThreadPath {
  a: Point;
  b: Point;
  sag: boolean;
  /** Start, control point, end: [x0, y0, cx, cy, x1, y1]. */
  path: number[];
  /** Traces the path on a canvas context. */
  trace: (context: Pick<Context, 'beginPath' | 'moveTo' | 'lineTo' | 'quadraticCurveTo'>) => void;
}

export function threadPath(a: Point, b: Point, theme: Pick<Theme, 'connection'>): ThreadPath {
  const sag = theme.connection.style === 'sag';
  const path = sag ? sagCurve(a, b) : [a.x, a.y, (a.x + b.x) / 2, (a.y + b.y) / 2, b.x, b.y];
  return {
    a,
    b,
    sag,
    path,
    trace: (context) => {
      context.beginPath();
      context.moveTo(path[0], path[1]);
      if (sag) context.quadraticCurveTo(path[2], path[3], path[4], path[5]);
      else context.lineTo(path[4], path[5]);
    },
  };
}

/** The point at t along the path: straight or the quadratic curve. */
export function curvePoint(path: readonly number[], sag: boolean, t: number): Point {
  const [x0, y0, cx, cy, x1, y1] = path;
  if (!sag) return { x: x0 + (x1 - x0) * t, y: y0 + (y1 - y0) * t };
  const u = 1 - t;
  return { x: u * u * x0 + 2 * u * t * cx + t * t * x1, y: u * u * y0 + 2 * u * t * cy + t * t * y1 };
}

/**
 * The part of a hanging path between t0 and t1, itself a quadratic curve:
 * [x0, y0, cx, cy, x1, y1] with the control point at the curve's blossom (t0, t1).
 */
export function subCurve(path: readonly number[], t0: number, t1: number): number[] {
  const [x0, y0, cx, cy, x1, y1] = path;
  const a = (1 - t0) * (1 - t1);
  const b = (1 - t0) * t1 + t0 * (1 - t1);
  const c = t0 * t1;
  const start = curvePoint(path, true, t0);
  const end = curvePoint(path, true, t1);
  return [start.x, start.y, a * x0 + b * cx + c * x1, a * y0 + b * cy + c * y1, end.x, end.y];
}

/** The width of a thread's label box: 9 per character and 14 more, at least 36. */
export function labelBoxWidth(label: string): number {
  return Math.max(36, 9 * label.length + 14);
}
