// Cutting a thread into the pieces outside and inside the polygons that
// cover it (cards, hanging notes), so that the inside pieces can be left out
// or drawn faint.
import type { Point } from '../model/boardRecords';
import { curvePoint } from './threadPath';

export const THREAD_SAMPLES = 32;
export const THREAD_BISECTIONS = 10;
export const THREAD_SUBSTEPS = 4;

export interface ThreadPiece {
  inside: boolean;
  /** Flat x, y, x, y, … */
  pts: number[];
  /** Where the piece begins and ends along the path. */
  t0: number;
  t1: number;
}

interface Box {
  minX: number;
  minY: number;
  maxX: number;
  maxY: number;
}

function boxOf(points: readonly Point[]): Box {
  let minX = Infinity;
  let minY = Infinity;
  let maxX = -Infinity;
  let maxY = -Infinity;
  for (const p of points) {
    if (p.x < minX) minX = p.x;
    if (p.y < minY) minY = p.y;
    if (p.x > maxX) maxX = p.x;
    if (p.y > maxY) maxY = p.y;
  }
  return { minX, minY, maxX, maxY };
}

const boxesMeet = (a: Box, b: Box): boolean => a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;

interface Cover {
  box: Box;
  polygon: readonly Point[];
}

/** Even-odd ray casting. */
function polygonContains(polygon: readonly Point[], p: Point): boolean {
  let inside = false;
  for (let i = 0, j = polygon.length - 1; i < polygon.length; j = i++) {
    const a = polygon[i];
    const b = polygon[j];
    if (a.y > p.y !== b.y > p.y && p.x < ((b.x - a.x) * (p.y - a.y)) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

function sampledPoints(path: readonly number[], sag: boolean, t0: number, t1: number, steps: number): number[] {
  const pts: number[] = [];
  for (let k = 0; k <= steps; k += 1) {
    const p = curvePoint(path, sag, t0 + ((t1 - t0) * k) / steps);
    pts.push(p.x, p.y);
  }
  return pts;
}

export function splitThreadByCovers(path: readonly number[], sag: boolean, polygons: readonly (readonly Point[])[]): ThreadPiece[] {
  const pathBox = boxOf([
    { x: path[0], y: path[1] },
    { x: path[2], y: path[3] },
    { x: path[4], y: path[5] },
  ]);
  const covers: Cover[] = [];
  for (const polygon of polygons) {
    const box = boxOf(polygon);
    if (polygon.length >= 3 && boxesMeet(box, pathBox)) covers.push({ box, polygon });
  }
  const piece = (inside: boolean, t0: number, t1: number): ThreadPiece => ({
    inside,
    t0,
    t1,
    pts: sag
      ? sampledPoints(path, true, t0, t1, Math.max(1, Math.ceil((t1 - t0) * THREAD_SAMPLES * THREAD_SUBSTEPS)))
      : sampledPoints(path, false, t0, t1, 1),
  });
  if (covers.length === 0) return [piece(false, 0, 1)];

  const isInside = (t: number): boolean => {
    const p = curvePoint(path, sag, t);
    return covers.some(
      ({ box, polygon }) => p.x >= box.minX && p.x <= box.maxX && p.y >= box.minY && p.y <= box.maxY && polygonContains(polygon, p),
    );
  };

  const crossings: number[] = [];
  let previousT = 0;
  let previousState = isInside(0);
  const startState = previousState;
  for (let k = 1; k <= THREAD_SAMPLES; k += 1) {
    const t = k / THREAD_SAMPLES;
    const state = isInside(t);
    if (state !== previousState) {
      let low = previousT;
      let high = t;
      for (let i = 0; i < THREAD_BISECTIONS; i += 1) {
        const middle = (low + high) / 2;
        if (isInside(middle) === previousState) low = middle;
        else high = middle;
      }
      crossings.push((low + high) / 2);
    }
    previousT = t;
    previousState = state;
  }

  const bounds = [0, ...crossings, 1];
  const pieces: ThreadPiece[] = [];
  for (let i = 0; i + 1 < bounds.length; i += 1) {
    pieces.push(piece(i % 2 === 0 ? startState : !startState, bounds[i], bounds[i + 1]));
  }
  return pieces;
}
