import { describe, expect, it } from 'vitest';
import {
  boardToScreen,
  localToWorld,
  pinPoint,
  pointInElement,
  rectFromCorners,
  rectsOverlap,
  rotatedBounds,
  screenToBoard,
  sizeFromTransform,
  zoomAt,
} from './boardGeometry';
import { curveMidpoint, sagCurve } from '../threads/threadCurves';
import { windowContentRect, windowFrameExtra, windowMountPoints } from '../cards/windowFrames';

const round = (p: { x: number; y: number }) => ({ x: Math.round(p.x * 1e9) / 1e9, y: Math.round(p.y * 1e9) / 1e9 });

describe('board geometry', () => {
  it.each([
    [0, { x: 5, y: 10 }, { x: 105, y: 210 }],
    [90, { x: 5, y: 10 }, { x: 90, y: 205 }],
    [180, { x: 5, y: 10 }, { x: 95, y: 190 }],
    [-90, { x: 5, y: 10 }, { x: 110, y: 195 }],
  ])('maps a local point of an element turned %i degrees clockwise about its top-left corner', (rotation, local, world) => {
    expect(round(localToWorld({ x: 100, y: 200, width: 50, height: 40, rotation }, local))).toEqual(world);
  });

  it('holds an element at its top centre, 12 units down, turning with it', () => {
    expect(pinPoint({ x: 100, y: 200, width: 50, height: 40, rotation: 0 })).toEqual({ x: 125, y: 212 });
    expect(round(pinPoint({ x: 100, y: 200, width: 50, height: 40, rotation: 90 }))).toEqual({ x: 88, y: 225 });
  });

  it('converts between board and screen points as exact inverses', () => {
    const viewport = { x: 40, y: -20, scale: 2.5 };
    expect(boardToScreen({ x: 10, y: 4 }, viewport)).toEqual({ x: 65, y: -10 });
    expect(screenToBoard({ x: 65, y: -10 }, viewport)).toEqual({ x: 10, y: 4 });
  });

  it('mounts a window with two magnets at the top corners on paper and four pins at every corner on cork', () => {
    expect(windowMountPoints({ width: 480, height: 360 }, 'pd')).toEqual([
      { x: 16, y: 12 },
      { x: 464, y: 12 },
    ]);
    expect(windowMountPoints({ width: 480, height: 360 }, 'crime')).toEqual([
      { x: 14, y: 12 },
      { x: 466, y: 12 },
      { x: 14, y: 346 },
      { x: 466, y: 346 },
    ]);
  });
});

describe('wheel zoom', () => {
  const start = { x: 40, y: -20, scale: 1 };

  it('returns the same viewport for deltaY 0', () => {
    expect(zoomAt(start, { x: 300, y: 200 }, 0)).toBe(start);
  });

  it.each([
    ['in', -1, 1.1],
    ['in, whatever the size', -500, 1.1],
    ['out', 3, 1 / 1.1],
  ])('zooms %s by one step and keeps the board point under the pointer', (_label, deltaY, scale) => {
    const pointer = { x: 300, y: 200 };
    const before = screenToBoard(pointer, start);
    const next = zoomAt(start, pointer, deltaY);
    expect(next.scale).toBeCloseTo(scale, 12);
    const after = screenToBoard(pointer, next);
    expect(after.x).toBeCloseTo(before.x, 9);
    expect(after.y).toBeCloseTo(before.y, 9);
  });

  it.each([
    ['25 steps in from 1 stop at 5', -1, 5],
    ['50 steps out from 1 stop at 0.1', 1, 0.1],
  ])('%s', (_label, deltaY, limit) => {
    let viewport = { x: 0, y: 0, scale: 1 };
    const pointer = { x: 123, y: 45 };
    const anchor = screenToBoard(pointer, viewport);
    for (let step = 0; step < (deltaY < 0 ? 25 : 50); step += 1) viewport = zoomAt(viewport, pointer, deltaY);
    expect(viewport.scale).toBe(limit);
    const still = screenToBoard(pointer, viewport);
    expect(still.x).toBeCloseTo(anchor.x, 6);
    expect(still.y).toBeCloseTo(anchor.y, 6);
  });
});

describe('rotated rectangles', () => {
  it.each([
    [0, { x: 100, y: 200, width: 50, height: 40 }],
    [90, { x: 60, y: 200, width: 40, height: 50 }],
    [180, { x: 50, y: 160, width: 50, height: 40 }],
    [30, { x: 100 - 20, y: 200, width: 50 * Math.cos(Math.PI / 6) + 20, height: 25 + 40 * Math.cos(Math.PI / 6) }],
  ])('bounds an element turned %i degrees by its four corners', (rotation, expected) => {
    const bounds = rotatedBounds({ x: 100, y: 200, width: 50, height: 40, rotation });
    for (const key of ['x', 'y', 'width', 'height'] as const) expect(bounds[key]).toBeCloseTo(expected[key], 9);
  });

  it.each([
    ['sharing only an edge', { x: 10, y: 0, width: 5, height: 5 }, false],
    ['sharing only a corner', { x: 10, y: 10, width: 5, height: 5 }, false],
    ['overlapping by a sliver', { x: 9.99, y: 9.99, width: 5, height: 5 }, true],
    ['inside', { x: 2, y: 2, width: 1, height: 1 }, true],
  ])('tells rectangles %s apart', (_label, other, overlaps) => {
    const square = { x: 0, y: 0, width: 10, height: 10 };
    expect(rectsOverlap(square, other)).toBe(overlaps);
    expect(rectsOverlap(other, square)).toBe(overlaps);
  });

  it('spans a rectangle from corners in any order', () => {
    expect(rectFromCorners({ x: 5, y: -2 }, { x: -1, y: 4 })).toEqual({ x: -1, y: -2, width: 6, height: 6 });
  });

  it.each([
    [{ x: 100, y: 200 }, true],
    [{ x: 150, y: 240 }, true],
    [{ x: 150.01, y: 220 }, false],
    [{ x: 90, y: 215 }, false],
  ])('finds %o on an unturned element: %s (edges inside)', (point, inside) => {
    expect(pointInElement({ x: 100, y: 200, width: 50, height: 40, rotation: 0 }, point)).toBe(inside);
  });

  it('finds points on a turned element in its own frame', () => {
    const element = { x: 100, y: 200, width: 50, height: 40, rotation: 90 };
    expect(pointInElement(element, localToWorld(element, { x: 49, y: 39 }))).toBe(true);
    expect(pointInElement(element, { x: 120, y: 220 })).toBe(false);
  });

  it('folds the transformer scale into the size, at least the minimum, keeping fractions', () => {
    expect(sizeFromTransform({ x: 1.5, y: 2, rotation: 7, width: 100, height: 50, scaleX: 1.234, scaleY: -0.2 }, 24)).toEqual({
      x: 1.5,
      y: 2,
      rotation: 7,
      width: 123.4,
      height: 24,
    });
  });

  it('hangs a cork thread below the chord and puts its label at the curve middle', () => {
    const path = sagCurve({ x: 0, y: 0 }, { x: 300, y: 400 });
    expect(path).toEqual([0, 0, 150, 200 + 0.15 * 500, 300, 400]);
    expect(curveMidpoint(path)).toEqual({ x: 150, y: 0.5 * 275 + 100 });
  });
});

describe('window frames', () => {
  it.each([
    ['pd', { x: 10, y: 10, width: 460, height: 316 }, { width: 20, height: 44 }],
    ['crime', { x: 14, y: 14, width: 452, height: 312 }, { width: 28, height: 48 }],
  ] as const)('puts the content of a 480 × 360 window inside its %s frame', (theme, content, extra) => {
    expect(windowContentRect({ width: 480, height: 360 }, theme)).toEqual(content);
    expect(windowFrameExtra(theme)).toEqual(extra);
  });

  it('never makes the content smaller than 1 × 1', () => {
    expect(windowContentRect({ width: 5, height: 5 }, 'pd')).toMatchObject({ width: 1, height: 1 });
  });
});
