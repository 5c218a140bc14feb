import { describe, expect, it } from 'vitest';
import { shelfPack, SHELF_GAP } from './shelfPack';

describe('shelfPack', () => {
  it('places rectangles row by row without overlap, within the sheet width', () => {
    const sizes = [
      { width: 40, height: 30 },
      { width: 50, height: 20 },
      { width: 30, height: 45 },
      { width: 90, height: 10 },
      { width: 10, height: 10 },
    ];
    const { spots, width, height } = shelfPack(sizes, 100);
    const boxes = sizes.map((size, i) => ({ ...spots[i], ...size }));
    for (const box of boxes) {
      expect(box.x + box.width).toBeLessThanOrEqual(100);
      expect(box.x + box.width).toBeLessThanOrEqual(width);
      expect(box.y + box.height).toBeLessThanOrEqual(height);
    }
    for (let i = 0; i < boxes.length; i += 1) {
      for (let j = i + 1; j < boxes.length; j += 1) {
        const [a, b] = [boxes[i], boxes[j]];
        const apart =
          a.x + a.width + SHELF_GAP <= b.x || b.x + b.width + SHELF_GAP <= a.x || a.y + a.height + SHELF_GAP <= b.y || b.y + b.height + SHELF_GAP <= a.y;
        expect(apart, `${i} and ${j}`).toBe(true);
      }
    }
  });

  it('gives a rectangle wider than the sheet a row of its own', () => {
    const { spots, width } = shelfPack([{ width: 10, height: 5 }, { width: 300, height: 8 }, { width: 10, height: 5 }], 100);
    expect(spots).toEqual([{ x: 0, y: 0 }, { x: 0, y: 6 }, { x: 0, y: 15 }]);
    expect(width).toBe(300);
  });
});
