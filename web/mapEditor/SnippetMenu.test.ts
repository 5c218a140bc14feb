import { describe, expect, it } from 'vitest';
import { snippetMenuPosition } from './SnippetMenu';

describe('snippetMenuPosition', () => {
  it.each([
    ['beside the rectangle, at its top', { right: 100, top: 50 }, { width: 600, height: 400 }, { width: 212, height: 150 }, { x: 108, y: 50 }],
    ['at the right edge of a 600 px canvas, 220 px in', { right: 598, top: 50 }, { width: 600, height: 400 }, { width: 212, height: 150 }, { x: 380, y: 50 }],
    ['at the bottom of a 400 px canvas, 200 px up', { right: 100, top: 390 }, { width: 600, height: 400 }, { width: 212, height: 150 }, { x: 108, y: 200 }],
    ['a tall menu at the bottom: all of it above the edge', { right: 300, top: 800 }, { width: 1392, height: 864 }, { width: 212, height: 329 }, { x: 308, y: 531 }],
    ['a wide menu at the right edge: all of it left of the edge', { right: 590, top: 50 }, { width: 600, height: 400 }, { width: 300, height: 150 }, { x: 296, y: 50 }],
    ['a rectangle left of and above the canvas', { right: -50, top: -30 }, { width: 600, height: 400 }, { width: 212, height: 150 }, { x: 4, y: 4 }],
    ['a menu larger than the canvas: its top left corner shown', { right: 100, top: 100 }, { width: 200, height: 150 }, { width: 212, height: 329 }, { x: 4, y: 4 }],
  ])('%s', (_, box, canvas, menu, expected) => {
    expect(snippetMenuPosition(box, canvas, menu)).toEqual(expected);
  });
});
