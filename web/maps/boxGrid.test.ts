import { describe, expect, it } from 'vitest';
import { boxGrid } from './boxGrid';
import { boxesMeet, type FrameBox } from './mapCulling';

function randomBoxes(count: number, seed: number): FrameBox[] {
  let s = seed;
  const random = () => (s = (s * 16807) % 2147483647) / 2147483647;
  return Array.from({ length: count }, (_, i) => {
    const left = -20000 + random() * 40000;
    const top = -20000 + random() * 40000;
    // Every tenth box is long (a road across the map), the rest small.
    const size = i % 10 === 0 ? random() * 30000 : random() * 300;
    return { left, top, right: left + size, bottom: top + size * random() };
  });
}

const brute = (boxes: readonly FrameBox[], window: FrameBox): number[] =>
  boxes.flatMap((box, index) => (boxesMeet(box, window) ? [index] : []));

describe('the grid of item boxes', () => {
  const boxes = randomBoxes(3000, 5);
  const grid = boxGrid(boxes);

  it.each<[string, FrameBox]>([
    ['a screen', { left: 0, top: 0, right: 1792, bottom: 1280 }],
    ['a screen at negative px', { left: -5120, top: -2816, right: -3328, bottom: -1536 }],
    ['a window wider than the map', { left: -1e6, top: -1e6, right: 1e6, bottom: 1e6 }],
    ['a thin strip', { left: -30000, top: 100, right: 30000, bottom: 101 }],
    ['a window beside the map', { left: 50000, top: 0, right: 52000, bottom: 2000 }],
  ])('finds exactly the boxes that meet %s, in list order', (_, window) => {
    expect(grid.query(window)).toEqual(brute(boxes, window));
  });

  it('counts boxes that only touch the window at an edge, as the culling does', () => {
    const touching = boxGrid([
      { left: 100, top: 0, right: 200, bottom: 50 },
      { left: 0, top: 512, right: 50, bottom: 600 },
      { left: 101, top: 0, right: 200, bottom: 50 },
    ]);
    expect(touching.query({ left: 0, top: 0, right: 100, bottom: 512 })).toEqual([0, 1]);
  });

  it('never finds a box that cannot be drawn', () => {
    const odd = boxGrid([
      { left: Infinity, top: Infinity, right: -Infinity, bottom: -Infinity },
      { left: Number.NaN, top: 0, right: 10, bottom: 10 },
      { left: 0, top: 0, right: 10, bottom: 10 },
    ]);
    expect(odd.query({ left: -1e9, top: -1e9, right: 1e9, bottom: 1e9 })).toEqual([2]);
  });
});
