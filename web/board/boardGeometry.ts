// Board coordinates of points given in an element's own frame. An element's
// x, y is its top-left corner and the centre of its rotation (degrees,
// clockwise on the y-down canvas).
import type { BoardViewport, Point } from '../model/boardRecords';

/** Anything placed on the board as a rotated rectangle. */
export interface RotatedRect {
  x: number;
  y: number;
  width: number;
  height: number;
  rotation: number;
}

/** The board point of a point in the element's own frame. */
export function localToWorld(element: RotatedRect, local: Point): Point {
  const angle = (element.rotation * Math.PI) / 180;
  const cos = Math.cos(angle);
  const sin = Math.sin(angle);
  return {
    x: element.x + local.x * cos - local.y * sin,
    y: element.y + local.x * sin + local.y * cos,
  };
}

/** Top centre, 12 units down: where a pin or magnet holds the element and plain threads attach. */
export function pinPoint(element: RotatedRect): Point {
  return localToWorld(element, { x: element.width / 2, y: 12 });
}

/** The screen point (pixels from the canvas's top-left corner) where a board point is shown. */
export function boardToScreen(point: Point, viewport: BoardViewport): Point {
  return { x: point.x * viewport.scale + viewport.x, y: point.y * viewport.scale + viewport.y };
}

/** The board point shown at a screen point. */
export function screenToBoard(point: Point, viewport: BoardViewport): Point {
  return { x: (point.x - viewport.x) / viewport.scale, y: (point.y - viewport.y) / viewport.scale };
}
