// Board coordinates of points given in an element's own frame. An element's
// x, y is its top-left corner and the centre of its rotation (degrees,
// clockwise on the y-down canvas).
import type { BoardViewport, Point } from './boardRecords';
import { MAX_BOARD_ZOOM, MIN_BOARD_ZOOM } from './limits';

export { MAX_BOARD_ZOOM, MIN_BOARD_ZOOM };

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

export const BOARD_ZOOM_STEP = 1.1;

/**
 * The viewport after one wheel step about a screen point: only the sign of
 * deltaY counts (negative zooms in); the board point under the screen point
 * stays under it.
 */
export function zoomAt(viewport: BoardViewport, screenPoint: Point, deltaY: number): BoardViewport {
  if (deltaY === 0 || Number.isNaN(deltaY)) return viewport;
  const stepped = deltaY < 0 ? viewport.scale * BOARD_ZOOM_STEP : viewport.scale / BOARD_ZOOM_STEP;
  const scale = Math.min(MAX_BOARD_ZOOM, Math.max(MIN_BOARD_ZOOM, stepped));
  const anchor = screenToBoard(screenPoint, viewport);
  return { scale, x: screenPoint.x - anchor.x * scale, y: screenPoint.y - anchor.y * scale };
}

/** An axis-aligned rectangle in board units. */
export interface BoardRect {
  x: number;
  y: number;
  width: number;
  height: number;
}

/** The axis-aligned rectangle around the element's four turned corners. */
export function rotatedBounds(element: RotatedRect): BoardRect {
  if (element.rotation === 0) return { x: element.x, y: element.y, width: element.width, height: element.height };
  const corners = [
    localToWorld(element, { x: 0, y: 0 }),
    localToWorld(element, { x: element.width, y: 0 }),
    localToWorld(element, { x: element.width, y: element.height }),
    localToWorld(element, { x: 0, y: element.height }),
  ];
  const xs = corners.map((corner) => corner.x);
  const ys = corners.map((corner) => corner.y);
  const left = Math.min(...xs);
  const top = Math.min(...ys);
  return { x: left, y: top, width: Math.max(...xs) - left, height: Math.max(...ys) - top };
}

/** Whether two rectangles share some area; rectangles that only touch do not overlap. */
export function rectsOverlap(a: BoardRect, b: BoardRect): boolean {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

/** The rectangle spanned by two corners given in any order. */
export function rectFromCorners(p: Point, q: Point): BoardRect {
  return { x: Math.min(p.x, q.x), y: Math.min(p.y, q.y), width: Math.abs(p.x - q.x), height: Math.abs(p.y - q.y) };
}

/** The point in the element's own frame: turned back by its rotation about its top-left corner. */
export function worldToLocal(element: Pick<RotatedRect, 'x' | 'y' | 'rotation'>, point: Point): Point {
  const angle = (-element.rotation * Math.PI) / 180;
  const cos = Math.cos(angle);
  const sin = Math.sin(angle);
  const dx = point.x - element.x;
  const dy = point.y - element.y;
  return { x: dx * cos - dy * sin, y: dx * sin + dy * cos };
}

/** Whether a board point lies on the element (edges count as inside). */
export function pointInElement(element: RotatedRect, point: Point): boolean {
  const local = worldToLocal(element, point);
  return local.x >= 0 && local.x <= element.width && local.y >= 0 && local.y <= element.height;
}

export interface TransformedGeometry extends RotatedRect {
  scaleX: number;
  scaleY: number;
}

/** The transformer's result as element geometry: the scale folded into the size, each side at least `min`. */
export function sizeFromTransform(node: TransformedGeometry, min: number): RotatedRect {
  return {
    x: node.x,
    y: node.y,
    rotation: node.rotation,
    width: Math.max(min, node.width * Math.abs(node.scaleX)),
    height: Math.max(min, node.height * Math.abs(node.scaleY)),
  };
}
