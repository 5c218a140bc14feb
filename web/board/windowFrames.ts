// The frame of map and timeline windows on a board.
import type { Point } from '../model/boardRecords';
import type { ThemeId } from '../shell/themes';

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
