import { describe, expect, it } from 'vitest';
import { placeMenu, submenuFlips, submenuShift } from './menuPlacement';

const window = { width: 1000, height: 700 };

describe('placeMenu', () => {
  it.each([
    ['fits where asked', [100, 200], { left: 100, top: 200 }],
    ['at x = width − 10 ends 4 px inside the right edge', [990, 200], { left: 1000 - 190 - 4, top: 200 }],
    ['at a negative y starts at 4', [100, -20], { left: 100, top: 4 }],
    ['near the bottom ends 4 px above it', [100, 650], { left: 100, top: 700 - 300 - 4 }],
    ['taller than the window keeps its top at 4', [100, 50], { left: 100, top: 4 }],
  ])('%s', (_name, [x, y], expected) => {
    const height = _name.startsWith('taller') ? 900 : 300;
    expect(placeMenu(x, y, { width: 190, height }, window)).toEqual(expected);
  });
});

describe('submenus', () => {
  it.each([
    ['room on the right', { left: 300, width: 190 }, 200, false],
    ['at the right edge with room on the left', { left: 800, width: 190 }, 200, true],
    ['no room on either side', { left: 150, width: 700 }, 200, false],
  ])('%s: flips %s', (_name, parent, width, flips) => {
    expect(submenuFlips(parent, width, window)).toBe(flips);
  });

  it.each([
    ['inside the window', { top: 100, height: 200 }, 0],
    ['near the bottom is raised to end 4 px above it', { top: 600, height: 200 }, -104],
    ['taller than the window keeps its top at 4', { top: 300, height: 800 }, -296],
    ['above the top is lowered to 4', { top: -10, height: 100 }, 14],
  ])('%s', (_name, submenu, shift) => {
    expect(submenuShift(submenu, window)).toBe(shift);
  });
});
