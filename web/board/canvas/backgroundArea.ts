// The board rectangle the background covers: the visible area (widened to
// take in the given extra rectangles), its corner snapped down to a tile
// multiple and moved one tile further, two tiles wider and higher, so that
// the pattern stays fixed to board coordinates while panning and zooming.
import type { BoardViewport } from '../../model/boardRecords';
import { screenToBoard, type BoardRect } from '../../model/boardGeometry';

export function backgroundArea(
  viewport: BoardViewport,
  size: { width: number; height: number },
  tileSize: number,
  extra: readonly BoardRect[] = [],
): BoardRect {
  const topLeft = screenToBoard({ x: 0, y: 0 }, viewport);
  const bottomRight = screenToBoard({ x: size.width, y: size.height }, viewport);
  let left = topLeft.x;
  let top = topLeft.y;
  let right = bottomRight.x;
  let bottom = bottomRight.y;
  for (const rect of extra) {
    left = Math.min(left, rect.x);
    top = Math.min(top, rect.y);
    right = Math.max(right, rect.x + rect.width);
    bottom = Math.max(bottom, rect.y + rect.height);
  }
  const x = Math.floor(left / tileSize) * tileSize - tileSize;
  const y = Math.floor(top / tileSize) * tileSize - tileSize;
  return { x, y, width: right - left + 2 * tileSize, height: bottom - top + 2 * tileSize };
}
