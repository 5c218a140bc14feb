import { describe, expect, it } from 'vitest';
import { placeTooltip, type TooltipSide } from './placeTooltip';

const viewport = { width: 1000, height: 800 };

describe('placeTooltip', () => {
  it.each<[string, { left: number; top: number; width: number; height: number }, TooltipSide, { left: number; top: number; side: TooltipSide }]>([
    // Room on the preferred side: it is used, centred on the anchor.
    ['bottom fits', { left: 100, top: 100, width: 40, height: 20 }, 'bottom', { left: 45, top: 128, side: 'bottom' }],
    ['top fits', { left: 100, top: 100, width: 40, height: 20 }, 'top', { left: 45, top: 62, side: 'top' }],
    ['right fits', { left: 100, top: 100, width: 40, height: 20 }, 'right', { left: 148, top: 95, side: 'right' }],
    // Right does not fit 100 px from the right edge; left does.
    ['right flips to left', { left: 880, top: 300, width: 20, height: 20 }, 'right', { left: 722, top: 295, side: 'left' }],
    // No room above the anchor: the tip goes below.
    ['top flips to bottom', { left: 300, top: 10, width: 40, height: 20 }, 'top', { left: 245, top: 38, side: 'bottom' }],
  ])('%s', (_name, anchor, side, expected) => {
    expect(placeTooltip(anchor, { width: 150, height: 30 }, viewport, side)).toEqual(expected);
  });

  it('keeps the preferred side when neither side fits and clamps 4 px from the edge', () => {
    const narrow = { width: 300, height: 800 };
    const placed = placeTooltip({ left: 100, top: 100, width: 100, height: 20 }, { width: 150, height: 30 }, narrow, 'right');
    expect(placed.side).toBe('right');
    expect(placed.left).toBe(300 - 150 - 4);
  });

  it('clamps a centred tip into the viewport on the cross axis', () => {
    const placed = placeTooltip({ left: 0, top: 400, width: 20, height: 20 }, { width: 150, height: 30 }, viewport, 'bottom');
    expect(placed).toEqual({ left: 4, top: 428, side: 'bottom' });
    const low = placeTooltip({ left: 500, top: 790, width: 20, height: 10 }, { width: 60, height: 30 }, viewport, 'right');
    expect(low.top).toBe(800 - 30 - 4);
  });

  it('treats a tip ending exactly at the margin as fitting', () => {
    // 100 + 20 + 8 + 868 = 996 = 1000 - 4
    const placed = placeTooltip({ left: 100, top: 100, width: 20, height: 20 }, { width: 868, height: 20 }, viewport, 'right');
    expect(placed.side).toBe('right');
    expect(placed.left).toBe(128);
  });
});
