// The frame of map and timeline windows on a board.
import type { Point } from '../model/boardRecords';
import type { ThemeId } from './themes';

export interface WindowFrame {
  /** From the top and left edges to the content. */
  pad: number;
  /** The caption strip below the content. */
  caption: number;
}

/** The frame of map and timeline windows per theme. */
export const WINDOW_FRAMES: Readonly<Record<ThemeId, WindowFrame>> = Object.freeze({
  pd: Object.freeze({ pad: 10, caption: 34 }),
  crime: Object.freeze({ pad: 14, caption: 34 }),
});

/** The smallest size of a new snippet window. */
export const MIN_WINDOW_SIZE = Object.freeze({ width: 160, height: 120 });

const frameOf = (themeId: ThemeId): WindowFrame => WINDOW_FRAMES[themeId] ?? WINDOW_FRAMES.pd;

/** Where the map or timeline lies in the window's own frame; never below 1 × 1. */
export function windowContentRect(
  size: { width: number; height: number },
  themeId: ThemeId,
): { x: number; y: number; width: number; height: number } {
  const { pad, caption } = frameOf(themeId);
  return {
    x: pad,
    y: pad,
    width: Math.max(1, size.width - 2 * pad),
    height: Math.max(1, size.height - pad - caption),
  };
}

/** What the frame adds around the content. */
export function windowFrameExtra(themeId: ThemeId): { width: number; height: number } {
  const { pad, caption } = frameOf(themeId);
  return { width: 2 * pad, height: pad + caption };
}

/**
 * Where a window is held on the board, in its own frame: two magnets at the
 * top corners on paper, four pins at every corner on cork.
 */
export function windowMountPoints(size: { width: number; height: number }, themeId: ThemeId): Point[] {
  const { width, height } = size;
  if (themeId === 'crime') {
    return [
      { x: 14, y: 12 },
      { x: width - 14, y: 12 },
      { x: 14, y: height - 14 },
      { x: width - 14, y: height - 14 },
    ];
  }
  return [
    { x: 16, y: 12 },
    { x: width - 16, y: 12 },
  ];
}
