// Which of the threads drawn at rest lies under a board point: the one a
// press on their shared shape meant.
import type { Point } from '../model/boardRecords';
import type { RestingThread } from './restingThread';
import { curvePoint } from './threadPath';

/** The name of a shape that draws threads at rest; its `threadAt` attribute is a `RestingThreadLookup`. */
export const RESTING_THREADS_NAME = 'resting-threads';

/** Finds the thread under a point of the stage (container pixels). */
export type RestingThreadLookup = (stagePoint: Point) => string | null;

/** Points along a whole hanging path, as a polyline. */
const CURVE_STEPS = 64;

/** How wide a thread's line can be hit, in board units, as on a mounted thread. */
export function restingHitWidth(thread: Pick<RestingThread, 'width'>): number {
  return Math.max(12, thread.width + 6);
}

function segmentDistance(p: Point, x0: number, y0: number, x1: number, y1: number): number {
  const dx = x1 - x0;
  const dy = y1 - y0;
  const length = dx * dx + dy * dy;
  const t = length === 0 ? 0 : Math.max(0, Math.min(1, ((p.x - x0) * dx + (p.y - y0) * dy) / length));
  return Math.hypot(p.x - (x0 + t * dx), p.y - (y0 + t * dy));
}

function polylineDistance(p: Point, pts: readonly number[]): number {
  let best = Infinity;
  if (pts.length === 2) return Math.hypot(p.x - pts[0], p.y - pts[1]);
  for (let i = 2; i < pts.length; i += 2) best = Math.min(best, segmentDistance(p, pts[i - 2], pts[i - 1], pts[i], pts[i + 1]));
  return best;
}

/** The polylines of the thread's drawn line: its pieces outside the cards, or its whole path. */
function linePolylines(thread: RestingThread): number[][] {
  if (thread.pieces !== null) return thread.pieces.filter((piece) => !piece.inside).map((piece) => piece.pts);
  const { path, sag } = thread;
  if (!sag) return [[path[0], path[1], path[4], path[5]]];
  const pts: number[] = [];
  for (let i = 0; i <= CURVE_STEPS; i += 1) {
    const q = curvePoint(path, true, i / CURVE_STEPS);
    pts.push(q.x, q.y);
  }
  return [pts];
}

/**
 * The topmost thread (the last in drawing order) whose line passes within
 * its hit width of the point, widened by `slack` board units; or null.
 */
export function restingThreadAt(threads: readonly RestingThread[], point: Point, slack = 0): RestingThread | null {
  for (let i = threads.length - 1; i >= 0; i -= 1) {
    const thread = threads[i];
    if (!thread.showsLine) continue;
    const reach = restingHitWidth(thread) / 2 + slack;
    const [x0, y0, cx, cy, x1, y1] = thread.path;
    // A hanging path stays within the box of its three points.
    if (point.x < Math.min(x0, cx, x1) - reach || point.x > Math.max(x0, cx, x1) + reach) continue;
    if (point.y < Math.min(y0, cy, y1) - reach || point.y > Math.max(y0, cy, y1) + reach) continue;
    if (linePolylines(thread).some((pts) => polylineDistance(point, pts) <= reach)) return thread;
  }
  return null;
}
