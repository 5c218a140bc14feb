// Screen geometry of the map editor's pointer tools: the boxes a marquee
// meets, where the size handle sits and the size a drag of it gives.
import type { Point } from '../model/boardRecords';
import type { MapShape, MarkerShape, Place, TextShape } from '../model/registryRecords';
import { markerGeometry, markerSize, placePinGeometry, textBoxSize } from './mapSymbols';

type Project = (p: Point) => Point;

export interface ScreenBox {
  x: number;
  y: number;
  width: number;
  height: number;
}

export type ResizableShape = MarkerShape | TextShape;

function boxOfPoints(points: readonly Point[]): ScreenBox {
  if (points.length === 0) return { x: 0, y: 0, width: 0, height: 0 };
  let minX = Infinity;
  let minY = Infinity;
  let maxX = -Infinity;
  let maxY = -Infinity;
  for (const p of points) {
    minX = Math.min(minX, p.x);
    minY = Math.min(minY, p.y);
    maxX = Math.max(maxX, p.x);
    maxY = Math.max(maxY, p.y);
  }
  return { x: minX, y: minY, width: maxX - minX, height: maxY - minY };
}

export function mapShapeScreenBounds(shape: MapShape, toScreen: Project): ScreenBox {
  if (shape.kind === 'marker') {
    const { dy, r } = markerGeometry(markerSize(shape.size));
    const t = toScreen(shape.point);
    return { x: t.x - r, y: t.y + dy - r, width: 2 * r, height: r - dy };
  }
  if (shape.kind === 'text') {
    const o = toScreen(shape.point);
    return { x: o.x, y: o.y, ...textBoxSize(shape.text, shape.size) };
  }
  return boxOfPoints(shape.points.map(toScreen));
}

/** The screen box of a place on the map: its projected area, else its pin at the map's pin scale. */
export function placeScreenBox(place: Place, toScreen: Project, pinScale: number): ScreenBox | null {
  const location = place.location;
  if (!location) return null;
  if (location.area && location.area.length > 0) return boxOfPoints(location.area.map(toScreen));
  const { dy, r } = placePinGeometry(pinScale);
  const tip = toScreen(location.point);
  return { x: tip.x - r, y: tip.y + dy - r, width: 2 * r, height: r - dy };
}

/** Whether two boxes touch or overlap. */
export function boxesMeet(a: ScreenBox, b: ScreenBox): boolean {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

/** The box spanned by two corners. */
export function boxOfCorners(a: Point, b: Point): ScreenBox {
  return { x: Math.min(a.x, b.x), y: Math.min(a.y, b.y), width: Math.abs(a.x - b.x), height: Math.abs(a.y - b.y) };
}

export function isResizableShape(shape: MapShape | undefined): shape is ResizableShape {
  return shape !== undefined && (shape.kind === 'marker' || shape.kind === 'text');
}

/** The screen centre of the size handle: top right of a marker's head, bottom right of a text's box. */
export function sizeHandleAnchor(shape: ResizableShape, toScreen: Project): Point {
  const p = toScreen(shape.point);
  if (shape.kind === 'marker') {
    const { dy, r } = markerGeometry(markerSize(shape.size));
    return { x: p.x + r + 4, y: p.y + dy - r - 4 };
  }
  const { width, height } = textBoxSize(shape.text, shape.size);
  return { x: p.x + width + 4, y: p.y + height + 4 };
}

const clamp = (value: number, low: number, high: number): number => Math.max(low, Math.min(high, value));

/**
 * The size after dragging the handle from start to current: scaled by how far
 * the pointer now is from the shape's anchor against where it was pressed.
 * Markers move in steps of 0.05 within 0.5..3, texts in whole steps within 4..256.
 */
export function resizeFactor(shape: ResizableShape, toScreen: Project, start: Point, current: Point, startSize: number): number {
  const p = toScreen(shape.point);
  const ratio = Math.hypot(current.x - p.x, current.y - p.y) / Math.max(1, Math.hypot(start.x - p.x, start.y - p.y));
  if (shape.kind === 'marker') return clamp(Math.round(startSize * ratio * 20) / 20, 0.5, 3);
  return clamp(Math.round(startSize * ratio), 4, 256);
}

/** The point moved into the world's rectangle. */
export function clampToWorld(p: Point, world: { minX: number; maxX: number; minY: number; maxY: number }): Point {
  return { x: clamp(p.x, world.minX, world.maxX), y: clamp(p.y, world.minY, world.maxY) };
}

export const distance = (a: Point, b: Point): number => Math.hypot(a.x - b.x, a.y - b.y);
