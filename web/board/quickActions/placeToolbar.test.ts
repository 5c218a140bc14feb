import { describe, expect, it } from 'vitest';
import { placeToolbar, type PlaceToolbarOptions, type Rect } from './placeToolbar';

const area = { width: 1000, height: 700 };
const size = { width: 300, height: 40 };
const inset = { left: 64, right: 28, bottom: 48 };
const box = (x: number, y: number, width = 200, height = 150): Rect => ({ x, y, width, height });

describe('placeToolbar', () => {
  it.each<[string, Rect, PlaceToolbarOptions, { x: number; y: number }]>([
    ['above a selection with room over it, centred', box(400, 300), { inset }, { x: 350, y: 252 }],
    ['below a selection near the top', box(400, 20), { inset }, { x: 350, y: 178 }],
    ['kept inside the left inset', box(0, 300), { inset }, { x: 72, y: 252 }],
    ['kept inside the right inset', box(900, 300), { inset }, { x: 1000 - 28 - 8 - 300, y: 252 }],
    // Taller than the canvas: neither above nor below fits.
    ['at the bottom when the selection starts below the room', box(400, 660, 200, 900), { inset }, { x: 350, y: 604 }],
    ['at the top when the selection covers the canvas', box(400, -100, 200, 1000), { inset }, { x: 350, y: 8 }],
    [
      'below a window move handle it would cover',
      box(400, 300),
      { inset, avoid: [{ x: 420, y: 240, width: 32, height: 32 }] },
      { x: 350, y: 276 },
    ],
    [
      'not moved below an avoided rectangle with no room under it',
      box(400, 300),
      { inset, avoid: [{ x: 420, y: 240, width: 32, height: 400 }] },
      { x: 350, y: 252 },
    ],
    [
      '4 px left of the minimap when there is room',
      box(700, 600, 200, 40),
      { inset, clear: [{ x: 800, y: 556, width: 160, height: 100 }] },
      { x: 800 - 4 - 300, y: 552 },
    ],
    [
      'above the minimap when there is no room to its left',
      box(200, 650, 200, 20),
      { inset, clear: [{ x: 120, y: 556, width: 160, height: 100 }] },
      { x: 150, y: 556 - 4 - 40 },
    ],
    ['with no insets', box(0, 0, 10, 10), {}, { x: 8, y: 18 }],
  ])('%s', (_name, selection, options, expected) => {
    expect(placeToolbar(selection, area, size, 8, options)).toEqual(expected);
  });

  it('sits at the left limit when the canvas is narrower than the bar', () => {
    expect(placeToolbar(box(10, 300), { width: 200, height: 700 }, size, 8, { inset }).x).toBe(72);
  });
});
