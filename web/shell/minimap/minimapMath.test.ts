import { describe, expect, it } from 'vitest';
import { minimapToWorld, minimapTransform, unionRect, visibleWorldRect, worldToMinimap } from './minimapMath';

describe('minimap arithmetic', () => {
  it('fills the box with content and view of one 320 × 200 rectangle at scale 0.5 and no offset', () => {
    const rect = { x: 0, y: 0, width: 320, height: 200 };
    expect(minimapTransform(rect, rect)).toEqual({ scale: 0.5, offset: { x: 0, y: 0 } });
  });

  it('keeps the aspect ratio and centres the narrower side', () => {
    // 1000 × 1000 in a 160 × 100 box: scale 0.1, 30 px free on each side.
    const t = minimapTransform({ x: -500, y: 0, width: 500, height: 1000 }, { x: 0, y: 0, width: 500, height: 400 });
    expect(t.scale).toBeCloseTo(0.1);
    expect(t.offset.x).toBeCloseTo(30 + 50);
    expect(t.offset.y).toBeCloseTo(0);
  });

  it('guards an empty union by treating its sides as 1', () => {
    const dot = { x: 5, y: 5, width: 0, height: 0 };
    const t = minimapTransform(dot, dot);
    expect(t.scale).toBe(100);
    expect(Number.isFinite(t.offset.x) && Number.isFinite(t.offset.y)).toBe(true);
  });

  it('turns minimap points into world points and world rectangles into minimap rectangles', () => {
    const t = { scale: 0.25, offset: { x: 10, y: -4 } };
    expect(minimapToWorld({ x: 20, y: 6 }, t)).toEqual({ x: 40, y: 40 });
    expect(worldToMinimap({ x: 40, y: 40, width: 100, height: 8 }, t)).toEqual({ x: 20, y: 6, width: 25, height: 2 });
  });

  it('finds the visible world area of a panned and zoomed view', () => {
    expect(visibleWorldRect({ x: -100, y: 50, scale: 2 }, { width: 800, height: 600 })).toEqual({
      x: 50,
      y: -25,
      width: 400,
      height: 300,
    });
  });

  it('unites two rectangles', () => {
    expect(unionRect({ x: 0, y: 10, width: 10, height: 10 }, { x: -5, y: 0, width: 5, height: 5 })).toEqual({
      x: -5,
      y: 0,
      width: 15,
      height: 20,
    });
  });
});
