import { describe, expect, it } from 'vitest';
import { newConnection, newNote } from '../../model/elementFactories';
import {
  contentBounds,
  minimapShapes,
  minimapToWorld,
  minimapTransform,
  unionRect,
  visibleWorldRect,
  worldToMinimap,
} from './minimapMath';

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

describe('minimap shapes', () => {
  const note = (x: number, y: number, width: number, height: number, rotation = 0) => ({
    ...newNote({ x: 0, y: 0 }, 'caveat'),
    x,
    y,
    width,
    height,
    rotation,
  });

  it('draws one closed rectangle per card over its turned box, threads left out', () => {
    const a = note(10, 20, 100, 50);
    // A 100 × 100 card turned by 90° about its top-left corner covers x 200…300.
    const b = note(300, 0, 100, 100, 90);
    const shapes = minimapShapes([a, newConnection(a.id, b.id), b]);
    expect(shapes.path).toBe('M10 20h100v50h-100zM200 0h100v100h-100z');
    expect(shapes.content?.x).toBeCloseTo(10);
    expect(shapes.content?.width).toBeCloseTo(290);
    expect(shapes.content?.height).toBeCloseTo(100);
  });

  it('gives the same result object for the same list and a new one for a new list', () => {
    const elements = [note(0, 0, 10, 10)];
    const first = minimapShapes(elements);
    expect(minimapShapes(elements)).toBe(first);
    const next = minimapShapes([...elements]);
    expect(next).not.toBe(first);
    expect(next).toEqual(first);
  });

  it('has no content without cards', () => {
    expect(minimapShapes([])).toEqual({ content: null, path: '' });
    expect(contentBounds([])).toBeNull();
  });
});
