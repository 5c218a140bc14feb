import { describe, expect, it } from 'vitest';
import { windowHandleRect } from './windowHandleRect';

const area = { width: 800, height: 600 };
const win = (x: number, y: number, rotation = 0) => ({ x, y, width: 400, height: 300, rotation });

describe('windowHandleRect', () => {
  it.each([
    // Paper frame: the content starts 10 units in; 6 px more to the handle.
    ['unrotated, scale 1', win(100, 50), { x: 0, y: 0, scale: 1 }, 'pd', { x: 116, y: 66 }],
    ['the cork frame is 14 units deep', win(100, 50), { x: 0, y: 0, scale: 1 }, 'crime', { x: 120, y: 70 }],
    ['scaled and offset', win(100, 50), { x: 30, y: -20, scale: 2 }, 'pd', { x: 30 + 220 + 6, y: -20 + 120 + 6 }],
    // Turned a quarter clockwise about its corner: the content corner (10, 10) lies at (-10, 10) from it.
    ['rotated 90°', win(300, 200, 90), { x: 0, y: 0, scale: 1 }, 'pd', { x: 296, y: 216 }],
    ['kept 4 px from the left and 0 from the top', win(-500, -500), { x: 0, y: 0, scale: 1 }, 'pd', { x: 10, y: 6 }],
    ['kept 40 px from the right and bottom', win(2000, 2000), { x: 0, y: 0, scale: 1 }, 'pd', { x: 766, y: 566 }],
  ] as const)('%s', (_name, el, viewport, theme, at) => {
    const rect = windowHandleRect(el, viewport, theme, area);
    expect(rect.x).toBeCloseTo(at.x, 9);
    expect(rect.y).toBeCloseTo(at.y, 9);
    expect([rect.width, rect.height]).toEqual([32, 32]);
  });
});
