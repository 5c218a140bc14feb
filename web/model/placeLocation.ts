import { currentBasemaps, type BasemapTable, type BasemapWorld } from './basemaps';
import type { Point } from './boardRecords';
import type { Place, PlaceLocation } from './registryRecords';

/** Area centroid of a polygon by the shoelace sums; the mean of the vertices when it has no extent. */
export function polygonCentroid(points: readonly Point[]): Point {
  const n = points.length;
  let a = 0;
  let cx = 0;
  let cy = 0;
  for (let i = 0; i < n; i++) {
    const p = points[i === 0 ? n - 1 : i - 1];
    const q = points[i];
    const cross = p.x * q.y - q.x * p.y;
    a += cross;
    cx += (p.x + q.x) * cross;
    cy += (p.y + q.y) * cross;
  }
  if (Math.abs(a) > 1e-9) return { x: cx / (3 * a), y: cy / (3 * a) };
  let sx = 0;
  let sy = 0;
  for (const p of points) {
    sx += p.x;
    sy += p.y;
  }
  const count = Math.max(1, n);
  return { x: sx / count, y: sy / count };
}

/**
 * Where a place stands on a map: the centroid of its area when the area has a
 * vertex, else its point; null without a location.
 */
export function placeAnchor(place: Pick<Place, 'location'>): Point | null {
  const location = place.location;
  if (location === null || location === undefined) return null;
  if (location.area && location.area.length > 0) return polygonCentroid(location.area);
  return { x: location.point.x, y: location.point.y };
}

function clampPoint(p: Point, world: BasemapWorld | undefined): Point {
  if (!world) return { x: p.x, y: p.y };
  return {
    x: Math.min(world.maxX, Math.max(world.minX, p.x)),
    y: Math.min(world.maxY, Math.max(world.minY, p.y)),
  };
}

/**
 * The canonical form of a location against the basemap table: points clamped
 * into the basemap's world, an area of 3+ vertices kept with the point at its
 * centroid (a shorter area dropped), the opacity clamped to 0..1.
 */
export function canonicalLocation(
  location: PlaceLocation,
  table: Readonly<BasemapTable> = currentBasemaps(),
): PlaceLocation {
  const world = Object.prototype.hasOwnProperty.call(table, location.basemap)
    ? table[location.basemap].world
    : undefined;
  const out: PlaceLocation = { basemap: location.basemap, point: clampPoint(location.point, world) };
  if (location.area && location.area.length >= 3) {
    const area = location.area.map((p) => clampPoint(p, world));
    out.point = polygonCentroid(area);
    out.area = area;
  }
  if (location.areaColor !== undefined) out.areaColor = location.areaColor;
  if (location.areaOpacity !== undefined) {
    out.areaOpacity = Math.min(1, Math.max(0, location.areaOpacity));
  }
  return out;
}

export function canonicalLocationOrNull(
  location: PlaceLocation | null,
  table: Readonly<BasemapTable> = currentBasemaps(),
): PlaceLocation | null {
  return location === null ? null : canonicalLocation(location, table);
}

function definedKeys(o: object): string[] {
  return Object.keys(o)
    .filter((k) => (o as Record<string, unknown>)[k] !== undefined)
    .sort();
}

function samePoint(a: Point, b: Point): boolean {
  return a.x === b.x && a.y === b.y && definedKeys(a).join() === definedKeys(b).join();
}

/** Whether a location already equals its canonical form. */
export function isCanonicalLocation(
  location: PlaceLocation,
  table: Readonly<BasemapTable> = currentBasemaps(),
): boolean {
  const c = canonicalLocation(location, table);
  if (definedKeys(location).join() !== definedKeys(c).join()) return false;
  if (location.basemap !== c.basemap) return false;
  if (!samePoint(location.point, c.point)) return false;
  if (c.area) {
    const area = location.area ?? [];
    if (area.length !== c.area.length) return false;
    if (!c.area.every((p, i) => samePoint(area[i], p))) return false;
  }
  return location.areaColor === c.areaColor && location.areaOpacity === c.areaOpacity;
}
