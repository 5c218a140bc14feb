import { describe, expect, it } from 'vitest';
import type { Point } from '../model/boardRecords';
import type { MarkerShape, TextShape } from '../model/registryRecords';
import { boxesMeet, mapShapeScreenBounds, resizeFactor, sizeHandleAnchor } from './mapPointerGeometry';

const identity = (p: Point) => p;
const marker = (size?: number): MarkerShape => ({ id: 'm', kind: 'marker', color: '#e53935', label: '', icon: 'pin', point: { x: 100, y: 100 }, size });
const text = (size: number, value = 'Ab'): TextShape => ({ id: 't', kind: 'text', color: '#212121', text: value, size, point: { x: 100, y: 100 } });

describe('resizeFactor', () => {
  // The anchor is the shape's point (100, 100); the press lies 50 px from it.
  const start = { x: 150, y: 100 };
  it.each([
    ['a marker at twice the distance doubles', marker(1), 1, { x: 200, y: 100 }, 2],
    ['a marker keeps steps of 0.05', marker(1), 1, { x: 156, y: 100 }, 1.1],
    ['a marker stays at most 3', marker(2), 2, { x: 400, y: 100 }, 3],
    ['a marker stays at least 0.5', marker(1), 1, { x: 101, y: 100 }, 0.5],
    ['a text at twice the distance doubles', text(20), 20, { x: 200, y: 100 }, 40],
    ['a text keeps whole steps', text(20), 20, { x: 163, y: 100 }, 25],
    ['a text stays at most 256', text(200), 200, { x: 400, y: 100 }, 256],
    ['a text stays at least 4', text(20), 20, { x: 100, y: 100 }, 4],
  ])('%s', (_what, shape, startSize, current, expected) => {
    expect(resizeFactor(shape, identity, start, current, startSize)).toBeCloseTo(expected, 10);
  });

  it('measures from the anchor, not from the press: a drag around it changes nothing', () => {
    expect(resizeFactor(text(30), identity, start, { x: 100, y: 150 }, 30)).toBe(30);
  });

  it('does not divide by nothing when pressed on the anchor', () => {
    expect(Number.isFinite(resizeFactor(marker(1), identity, { x: 100, y: 100 }, { x: 101, y: 100 }, 1))).toBe(true);
  });
});

describe('the size handle and the screen boxes', () => {
  it('puts the handle at the top right of a marker head and the bottom right of a text box', () => {
    // Marker of size 2: head radius 24, head centre 44 above the tip.
    expect(sizeHandleAnchor(marker(2), identity)).toEqual({ x: 100 + 24 + 4, y: 100 - 44 - 24 - 4 });
    // Two characters at size 10: 12 wide, 12 high.
    expect(sizeHandleAnchor(text(10), identity)).toEqual({ x: 100 + 12 + 4, y: 100 + 12 + 4 });
  });

  it('boxes a marker from the top of its head to its tip', () => {
    expect(mapShapeScreenBounds(marker(), identity)).toEqual({ x: 88, y: 66, width: 24, height: 34 });
  });

  it('counts touching boxes as meeting', () => {
    const a = { x: 0, y: 0, width: 10, height: 10 };
    expect(boxesMeet(a, { x: 10, y: 10, width: 5, height: 5 })).toBe(true);
    expect(boxesMeet(a, { x: 10.5, y: 0, width: 5, height: 5 })).toBe(false);
  });
});
