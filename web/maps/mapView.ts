// Operations on a map's view record: wheel zoom at a point, pan, fitting the
// world or the shapes, keeping the view on resize. Each returns a new view (or
// the given one when nothing changes) and never changes its input.
import type { Basemap } from '../model/basemaps';
import type { MapViewport, Point } from '../model/boardRecords';
import type { MapDocument, MapShape } from '../model/registryRecords';
import { mapPxToWorld, mapScale, worldToMapPx, type Size } from './mapProjection';
import { clampZoom, MIN_FIT_ZOOM, MIN_ZOOM } from './mapZoom';

/** One wheel notch: the scale changes by the factor 1.25. */
export const ZOOM_STEP = Math.log2(1.25);
/** Screen pixels taken from the viewport's width and height before fitting shapes. */
export const MAP_FIT_MARGIN = 96;

type ViewBasemap = Pick<Basemap, 'world' | 'sizePx' | 'tileSize' | 'styles'>;

// The view at `zoom` whose visible rectangle starts at the map pixel (left, top).
function fromTopLeft(basemap: ViewBasemap, size: Size, left: number, top: number, zoom: number): MapViewport {
  const s = mapScale(basemap, zoom);
  return { center: mapPxToWorld(basemap, { x: left + size.width / 2 / s, y: top + size.height / 2 / s }), zoom };
}

/** The view at `zoom` whose visible rectangle starts at the map pixel `corner`. */
export function viewFromTopLeft(basemap: ViewBasemap, size: Size, corner: Point, zoom: number): MapViewport {
  return fromTopLeft(basemap, size, corner.x, corner.y, zoom);
}

function left(basemap: ViewBasemap, view: MapViewport, size: Size, s: number): number {
  const { minX, maxX } = basemap.world;
  return ((view.center.x - minX) / (maxX - minX)) * basemap.sizePx - size.width / 2 / s;
}

function top(basemap: ViewBasemap, view: MapViewport, size: Size, s: number): number {
  const { minY, maxY } = basemap.world;
  return ((maxY - view.center.y) / (maxY - minY)) * basemap.sizePx - size.height / 2 / s;
}

/**
 * One wheel notch at a screen point: up (negative deltaY) zooms in. The world
 * point under the cursor stays under it; at a bound the view stays as it is.
 */
export function zoomViewAt(
  view: MapViewport,
  basemap: ViewBasemap,
  size: Size,
  cursor: Point,
  deltaY: number,
  lower: number = MIN_ZOOM,
): MapViewport {
  if (deltaY === 0) return view;
  const zoom = clampZoom(basemap, deltaY < 0 ? view.zoom + ZOOM_STEP : view.zoom - ZOOM_STEP, lower);
  if (zoom === view.zoom) return view;
  const s = mapScale(basemap, view.zoom);
  const ax = left(basemap, view, size, s) + cursor.x / s;
  const ay = top(basemap, view, size, s) + cursor.y / s;
  const next = mapScale(basemap, zoom);
  return fromTopLeft(basemap, size, ax - cursor.x / next, ay - cursor.y / next, zoom);
}

/** The view after the content was dragged by (dx, dy) screen pixels; not kept inside the world. */
export function panView(view: MapViewport, basemap: ViewBasemap, size: Size, dx: number, dy: number): MapViewport {
  const s = mapScale(basemap, view.zoom);
  return fromTopLeft(basemap, size, left(basemap, view, size, s) - dx / s, top(basemap, view, size, s) - dy / s, view.zoom);
}

export function worldCenterView(basemap: Pick<Basemap, 'world'>): MapViewport {
  const { minX, maxX, minY, maxY } = basemap.world;
  return { center: { x: (minX + maxX) / 2, y: (minY + maxY) / 2 }, zoom: 0 };
}

/** The view itself when its centre lies inside the world (bounds included), else the world's centre. */
export function keepViewInWorld(view: MapViewport, basemap: Pick<Basemap, 'world'>): MapViewport {
  const { minX, maxX, minY, maxY } = basemap.world;
  const { x, y } = view.center;
  return x >= minX && x <= maxX && y >= minY && y <= maxY ? view : worldCenterView(basemap);
}

const isFinitePoint = (p: Point | undefined): p is Point =>
  typeof p === 'object' && p !== null && Number.isFinite(p.x) && Number.isFinite(p.y);

/**
 * The view as it can be drawn, its zoom within `clampZoom` from `lower`: a
 * zoom that is not a finite number is a new map's (0), one past a bound is
 * that bound, and a centre that is not a finite point is the world's centre.
 * The view itself when it is sound. A stored view is shown through it and
 * stays as stored until the user pans or zooms.
 */
export function soundMapView(view: MapViewport, basemap: ViewBasemap, lower: number = MIN_ZOOM): MapViewport {
  const zoom = clampZoom(basemap, Number.isFinite(view.zoom) ? view.zoom : 0, lower);
  const center = isFinitePoint(view.center) ? view.center : worldCenterView(basemap).center;
  return zoom === view.zoom && center === view.center ? view : { center, zoom };
}

/** The whole world in the viewport: the map picture as wide as the viewport's shorter side. */
export function fitWorldView(basemap: ViewBasemap, size: Size): MapViewport {
  const n = Math.max(1, Math.min(size.width, size.height));
  return { center: worldCenterView(basemap).center, zoom: clampZoom(basemap, Math.log2(n / 1024), MIN_FIT_ZOOM) };
}

/** A window's view after its content was resized: the extent follows the shorter relative side. */
export function rescaleViewOnResize(view: MapViewport, basemap: ViewBasemap, before: Size, after: Size): MapViewport {
  const f = Math.min(after.width / Math.max(before.width, 1e-9), after.height / Math.max(before.height, 1e-9));
  if (!Number.isFinite(f) || f <= 0 || f === 1) return view;
  return { center: view.center, zoom: clampZoom(basemap, view.zoom + Math.log2(f), MIN_FIT_ZOOM) };
}

/** A marker's or text's single point as a list, else the shape's points. */
export function shapePoints(shape: MapShape): Point[] {
  return shape.kind === 'marker' || shape.kind === 'text' ? [shape.point] : shape.points;
}

export interface WorldBounds {
  minX: number;
  minY: number;
  maxX: number;
  maxY: number;
}

export function shapeBounds(shape: MapShape): WorldBounds {
  let minX = Infinity;
  let minY = Infinity;
  let maxX = -Infinity;
  let maxY = -Infinity;
  for (const p of shapePoints(shape)) {
    if (p.x < minX) minX = p.x;
    if (p.y < minY) minY = p.y;
    if (p.x > maxX) maxX = p.x;
    if (p.y > maxY) maxY = p.y;
  }
  return { minX, minY, maxX, maxY };
}

/** The view that shows every shape of the map; the world's centre when it has none. */
export function fitShapesView(map: Pick<MapDocument, 'shapes'>, basemap: ViewBasemap, size: Size): MapViewport {
  let minX = Infinity;
  let minY = Infinity;
  let maxX = -Infinity;
  let maxY = -Infinity;
  for (const shape of map.shapes) {
    for (const p of shapePoints(shape)) {
      const q = worldToMapPx(basemap, p);
      if (q.x < minX) minX = q.x;
      if (q.y < minY) minY = q.y;
      if (q.x > maxX) maxX = q.x;
      if (q.y > maxY) maxY = q.y;
    }
  }
  if (minX === Infinity) return worldCenterView(basemap);
  const availableWidth = Math.max(1, size.width - MAP_FIT_MARGIN);
  const availableHeight = Math.max(1, size.height - MAP_FIT_MARGIN);
  const f = Math.min(availableWidth / Math.max(maxX - minX, 1e-9), availableHeight / Math.max(maxY - minY, 1e-9));
  return {
    center: mapPxToWorld(basemap, { x: (minX + maxX) / 2, y: (minY + maxY) / 2 }),
    zoom: clampZoom(basemap, Math.log2((f * basemap.sizePx) / 1024)),
  };
}
