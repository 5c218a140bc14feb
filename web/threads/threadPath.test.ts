import { describe, expect, it } from 'vitest';
import type { Point } from '../model/boardRecords';
import { THEMES } from '../ui/themes';
import { splitThreadByCovers } from './splitThreadByCovers';
import { curvePoint, labelBoxWidth, subCurve, threadPath } from './threadPath';

const square = (x: number, y: number, size: number): Point[] => [
  { x, y },
  { x: x + size, y },
  { x: x + size, y: y + size },
  { x, y: y + size },
];

describe('threadPath', () => {
  it('on cork sags a 200 px chord by 30 below its midpoint', () => {
    const { path, sag } = threadPath({ x: 0, y: 0 }, { x: 200, y: 0 }, THEMES.crime);
    expect(sag).toBe(true);
    expect(path).toEqual([0, 0, 100, 30, 200, 0]);
  });

  it('on paper runs straight, its control point on the chord', () => {
    const { path, sag } = threadPath({ x: 0, y: 0 }, { x: 120, y: 160 }, THEMES.pd);
    expect(sag).toBe(false);
    expect(path).toEqual([0, 0, 60, 80, 120, 160]);
  });

  it('puts curve points on the quadratic curve', () => {
    expect(curvePoint([0, 0, 100, 30, 200, 0], true, 0.5)).toEqual({ x: 100, y: 15 });
    expect(curvePoint([0, 0, 50, 0, 100, 40], false, 0.25)).toEqual({ x: 25, y: 10 });
  });

  it('cuts a hanging path into parts that lie exactly on the curve', () => {
    const path = [0, 0, 100, 30, 200, 0];
    const part = subCurve(path, 0.2, 0.7);
    for (const s of [0, 0.3, 0.5, 1]) {
      const onPart = curvePoint(part, true, s);
      const onPath = curvePoint(path, true, 0.2 + 0.5 * s);
      expect(onPart.x).toBeCloseTo(onPath.x, 9);
      expect(onPart.y).toBeCloseTo(onPath.y, 9);
    }
  });
});

describe('labelBoxWidth', () => {
  it.each([
    ['', 36],
    ['ab', 36],
    ['abcde', 59],
    ['dziesięć z', 104],
  ])('"%s" gets %d', (label, width) => {
    expect(labelBoxWidth(label)).toBe(width);
  });
});

describe('splitThreadByCovers', () => {
  const straight = [0, 0, 100, 0, 200, 0];
  const sagging = [0, 0, 100, 30, 200, 0];

  it('draws a thread without relevant covers as its two ends, or 129 points when it sags', () => {
    const far = [square(500, 500, 50)];
    expect(splitThreadByCovers(straight, false, far)).toEqual([{ inside: false, pts: [0, 0, 200, 0], t0: 0, t1: 1 }]);
    const [piece] = splitThreadByCovers(sagging, true, far);
    expect(piece.inside).toBe(false);
    expect(piece.pts).toHaveLength(2 * 129);
  });

  it('cuts out the piece inside a card crossing the middle, to within the bisection step', () => {
    const pieces = splitThreadByCovers(straight, false, [square(70, -20, 60)]);
    expect(pieces.map((p) => p.inside)).toEqual([false, true, false]);
    const [a, b, c] = pieces;
    expect(a.pts[2]).toBeCloseTo(70, 0);
    expect(b.pts).toHaveLength(4);
    expect(b.pts[2]).toBeCloseTo(130, 0);
    expect(c.pts[2]).toBe(200);
  });

  it('starts inside when the thread starts in a card and keeps the cork curve in the pieces', () => {
    const pieces = splitThreadByCovers(sagging, true, [square(-20, -20, 60)]);
    expect(pieces.map((p) => p.inside)).toEqual([true, false]);
    const inside = pieces[0];
    // The inside piece runs from t = 0 to the crossing near x = 40, in ⌈t × 128⌉ straight segments.
    const lastX = inside.pts[inside.pts.length - 2];
    expect(lastX).toBeCloseTo(40, 0);
    expect(inside.pts.length / 2 - 1).toBeGreaterThan(20);
  });

  it('treats a concave cover by the even-odd rule', () => {
    // A U shape open at the top: the thread at y = 5 passes through its two arms and the gap between them.
    const u = [
      { x: 50, y: 0 },
      { x: 70, y: 0 },
      { x: 70, y: 10 },
      { x: 130, y: 10 },
      { x: 130, y: 0 },
      { x: 150, y: 0 },
      { x: 150, y: 40 },
      { x: 50, y: 40 },
    ];
    const pieces = splitThreadByCovers([0, 5, 100, 5, 200, 5], false, [u]);
    expect(pieces.map((p) => p.inside)).toEqual([false, true, false, true, false]);
  });
});
