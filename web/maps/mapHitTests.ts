// Which shape or registry place of a drawn map lies under a screen point,
// worked out from the geometry alone (a map window on a board listens to
// nothing), and where threads attach to map items. Points are screen pixels
// from the drawn map's top-left corner.
import type { Basemap } from '../model/basemaps';
import type { MapViewport, Point } from '../model/boardRecords';
import { placeAnchor, polygonCentroid } from '../model/placeLocation';
import { getOwn } from '../model/recordHelpers';
import type { MapDocument, MapShape, Place } from '../model/registryRecords';
import { makeMapProjector, type Size } from './mapProjection';
import { mapSymbolScale, markerGeometry, markerSize, placePinGeometry, textBoxSize } from './mapSymbols';
import { shapeBounds } from './mapView';
import { mapShowsPlace, placesOnMap } from './placeMembership';

export const HIT_TOLERANCE_PX = 3;
/** Area edges are hit within this many px. */
export const AREA_EDGE_PX = 4;

type Project = (p: Point) => Point;
type Places = Readonly<Record<string, Place>> | null | undefined;

const placeItem = (placeId: string): string => `place:${placeId}`;

export function pointSegmentDistance(p: Point, a: Point, b: Point): number {
  const dx = b.x - a.x;
  const dy = b.y - a.y;
  const length2 = dx * dx + dy * dy;
  if (length2 === 0) return Math.hypot(p.x - a.x, p.y - a.y);
  const t = Math.max(0, Math.min(1, ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2));
  return Math.hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

/** Even-odd rule with a ray towards +x. */
export function pointInPolygon(p: Point, polygon: readonly Point[]): boolean {
  let inside = false;
  for (let i = 0, j = polygon.length - 1; i < polygon.length; j = i++) {
    const a = polygon[i];
    const b = polygon[j];
    if (a.y > p.y !== b.y > p.y && p.x < ((b.x - a.x) * (p.y - a.y)) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

export function nearPolyline(p: Point, points: readonly Point[], tolerance: number): boolean {
  if (points.length === 0) return false;
  if (points.length === 1) return Math.hypot(p.x - points[0].x, p.y - points[0].y) <= tolerance;
  for (let i = 1; i < points.length; i++) {
    if (pointSegmentDistance(p, points[i - 1], points[i]) <= tolerance) return true;
  }
  return false;
}

function nearRing(p: Point, ring: readonly Point[], tolerance: number): boolean {
  return ring.length > 0 && nearPolyline(p, [...ring, ring[0]], tolerance);
}

export function hitShape(shape: MapShape, toScreen: Project, p: Point, fillHit = true): boolean {
  switch (shape.kind) {
    case 'marker': {
      const s = markerSize(shape.size);
      const { dy, r } = markerGeometry(s);
      const t = toScreen(shape.point);
      const h = { x: t.x, y: t.y + dy };
      if (Math.hypot(p.x - h.x, p.y - h.y) <= r + HIT_TOLERANCE_PX) return true;
      return Math.abs(p.x - t.x) <= 8 * s && p.y >= h.y && p.y <= t.y + HIT_TOLERANCE_PX;
    }
    case 'text': {
      const o = toScreen(shape.point);
      const { width, height } = textBoxSize(shape.text, shape.size);
      const m = HIT_TOLERANCE_PX;
      return p.x >= o.x - m && p.x <= o.x + width + m && p.y >= o.y - m && p.y <= o.y + height + m;
    }
    case 'area': {
      const ring = shape.points.map(toScreen);
      return nearRing(p, ring, AREA_EDGE_PX) || (fillHit && pointInPolygon(p, ring));
    }
    default:
      return nearPolyline(p, shape.points.map(toScreen), Math.max(6, shape.width / 2 + HIT_TOLERANCE_PX));
  }
}

/** The topmost shape (the last in the list) under the point. */
export function hitTopShape(map: MapDocument, view: MapViewport, size: Size, basemap: Basemap, p: Point, fillHit = true): string | null {
  const toScreen = makeMapProjector(basemap, view, size);
  for (let i = map.shapes.length - 1; i >= 0; i--) {
    if (hitShape(map.shapes[i], toScreen, p, fillHit)) return map.shapes[i].id;
  }
  return null;
}

/** A pin's head or the cone narrowing from the head to its tip. */
export function placePinHit(tip: Point, p: Point, scale = 1): boolean {
  const { dy, r } = placePinGeometry(scale);
  const h = { x: tip.x, y: tip.y + dy };
  if (Math.hypot(p.x - h.x, p.y - h.y) <= r + HIT_TOLERANCE_PX) return true;
  return p.y >= h.y && p.y <= tip.y + HIT_TOLERANCE_PX && Math.abs(p.x - tip.x) <= (r * (tip.y - p.y)) / -dy + HIT_TOLERANCE_PX;
}

/** The pin under the point lowest on screen; on equal height the larger place id. */
export function hitPlacePin(map: MapDocument, view: MapViewport, size: Size, basemap: Basemap, places: Places, p: Point): string | null {
  if (!places || map.showPlaces === false) return null;
  const toScreen = makeMapProjector(basemap, view, size);
  const scale = mapSymbolScale(map.placePinScale);
  const { dy } = placePinGeometry(scale);
  let best: { id: string; y: number } | null = null;
  for (const place of placesOnMap(map, places)) {
    const location = place.location;
    if (!location || (location.area && location.area.length > 0)) continue;
    const tip = toScreen(location.point);
    const headY = tip.y + dy;
    if (tip.x < 0 || tip.x > size.width || headY < 0 || headY > size.height) continue;
    if (!placePinHit(tip, p, scale)) continue;
    if (best === null || tip.y > best.y || (tip.y === best.y && place.id > best.id)) best = { id: place.id, y: tip.y };
  }
  return best === null ? null : placeItem(best.id);
}

/** The last area place whose outline lies within 4 px of the point, or, with fills, contains it. */
export function hitPlaceArea(
  map: MapDocument,
  view: MapViewport,
  size: Size,
  basemap: Basemap,
  places: Places,
  p: Point,
  fillHit = true,
): string | null {
  if (!places || map.showPlaces === false) return null;
  const toScreen = makeMapProjector(basemap, view, size);
  const shown = placesOnMap(map, places);
  for (let i = shown.length - 1; i >= 0; i--) {
    const area = shown[i].location?.area;
    if (!area || area.length === 0) continue;
    const ring = area.map(toScreen);
    if (nearRing(p, ring, AREA_EDGE_PX) || (fillHit && pointInPolygon(p, ring))) return placeItem(shown[i].id);
  }
  return null;
}

/** Where threads meet a place drawn on the map: its pin's head or its area's centroid; null when not drawn or outside. */
export function placeScreenAnchor(
  map: MapDocument,
  view: MapViewport,
  size: Size,
  basemap: Basemap,
  places: Places,
  placeId: string,
): Point | null {
  const place = places ? getOwn(places, placeId) : undefined;
  if (!place || !mapShowsPlace(map, place)) return null;
  const anchor = placeAnchor(place);
  if (anchor === null) return null;
  const at = makeMapProjector(basemap, view, size)(anchor);
  const isPoint = !(place.location?.area && place.location.area.length > 0);
  const point = isPoint ? { x: at.x, y: at.y + placePinGeometry(mapSymbolScale(map.placePinScale)).dy } : at;
  if (point.x < 0 || point.x > size.width || point.y < 0 || point.y > size.height) return null;
  return point;
}

/** The point halfway along the polyline; its last point when it has no length. */
export function polylineMidpoint(points: readonly Point[]): Point {
  let total = 0;
  for (let i = 1; i < points.length; i++) total += Math.hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
  const last = points[points.length - 1];
  if (total === 0) return { x: last.x, y: last.y };
  let left = total / 2;
  for (let i = 1; i < points.length; i++) {
    const a = points[i - 1];
    const b = points[i];
    const length = Math.hypot(b.x - a.x, b.y - a.y);
    if (length >= left && length > 0) {
      const t = left / length;
      return { x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t };
    }
    left -= length;
  }
  return { x: last.x, y: last.y };
}

/** Where threads attach to a shape in a map window. */
export function shapeLinkAnchor(shape: MapShape, toScreen: Project): Point | null {
  switch (shape.kind) {
    case 'marker': {
      const t = toScreen(shape.point);
      return { x: t.x, y: t.y + markerGeometry(markerSize(shape.size)).dy };
    }
    case 'text': {
      const o = toScreen(shape.point);
      const { width, height } = textBoxSize(shape.text, shape.size);
      return { x: o.x + width / 2, y: o.y + height / 2 };
    }
    case 'area':
      if (shape.points.length > 0) return toScreen(polygonCentroid(shape.points));
      break;
    default:
      if (shape.points.length > 0) return polylineMidpoint(shape.points.map(toScreen));
  }
  const bounds = shapeBounds(shape);
  if (!Number.isFinite(bounds.minX)) return null;
  return toScreen({ x: (bounds.minX + bounds.maxX) / 2, y: (bounds.minY + bounds.maxY) / 2 });
}
