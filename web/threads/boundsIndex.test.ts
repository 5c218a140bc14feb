import { describe, expect, it } from 'vitest';
import { rectsOverlap, type BoardRect } from '../model/boardGeometry';
import { boundsIndex } from './boundsIndex';

/** A small deterministic generator, so that a failure can be repeated. */
function random(seed: number): () => number {
  let state = seed;
  return () => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return state / 2147483648;
  };
}

function rects(count: number, seed: number): BoardRect[] {
  const next = random(seed);
  return Array.from({ length: count }, () => ({
    x: (next() - 0.5) * 40000,
    y: (next() - 0.5) * 40000,
    width: next() < 0.05 ? 30000 : next() * 600,
    height: next() < 0.05 ? 30000 : next() * 600,
  }));
}

describe('boundsIndex', () => {
  it('finds exactly the rectangles a scan finds, in their given order', () => {
    const items = rects(3000, 7);
    const index = boundsIndex(items, (rect) => rect);
    for (const box of rects(200, 11)) {
      expect(index.meeting(box)).toEqual(items.filter((rect) => rectsOverlap(rect, box)));
    }
  });

  it.each([
    ['a box touching a rectangle only at its edge', { x: 1024, y: 0, width: 10, height: 10 }, ['huge']],
    ['a box across many cells', { x: -5000, y: -5000, width: 20000, height: 20000 }, ['a', 'huge']],
    ['a box of no finite size', { x: Number.NaN, y: 0, width: 10, height: 10 }, []],
  ])('answers %s', (_name, box, expected) => {
    const items = [
      { id: 'a', rect: { x: 1000, y: 0, width: 24, height: 10 } },
      { id: 'huge', rect: { x: -1e9, y: -1e9, width: 2e9, height: 2e9 } },
      { id: 'broken', rect: { x: Number.NaN, y: 0, width: 10, height: 10 } },
    ];
    const index = boundsIndex(items, (item) => item.rect);
    expect(index.meeting(box).map((item) => item.id)).toEqual(expected);
  });
});
