// Game-world coordinates, map pixels and screen pixels of a map view, and the
// tiles that cover a view. These run for every pointer move and every frame:
// each allocates only the record it returns.
import type { Basemap, BasemapStyle } from '../model/basemaps';
import type { MapViewport, Point } from '../model/boardRecords';

type Projected = Pick<Basemap, 'world' | 'sizePx'>;

export interface Size {
  width: number;
  height: number;
}

export interface MapRect {
  x: number;
  y: number;
  width: number;
  height: number;
}

/** One tile to draw: its level, column and row, its picture and its square in map pixels. */
export interface TileRef {
  z: number;
  x: number;
  y: number;
  url: string;
  px: { x: number; y: number; size: number };
}

export function worldToMapPx(basemap: Projected, p: Point): Point {
  const { minX, maxX, minY, maxY } = basemap.world;
  return {
    x: ((p.x - minX) / (maxX - minX)) * basemap.sizePx,
    y: ((maxY - p.y) / (maxY - minY)) * basemap.sizePx,
  };
}

export function mapPxToWorld(basemap: Projected, q: Point): Point {
  const { minX, maxX, minY, maxY } = basemap.world;
  return {
    x: minX + (q.x / basemap.sizePx) * (maxX - minX),
    y: maxY - (q.y / basemap.sizePx) * (maxY - minY),
  };
}

/** Screen pixels per map pixel: at zoom 0 the whole picture is 1024 px wide. */
export function mapScale(basemap: Pick<Basemap, 'sizePx'>, zoom: number): number {
  return (2 ** zoom * 1024) / basemap.sizePx;
}

// The left and top map pixel of the visible rectangle, without a record for it.
function visibleLeft(basemap: Projected, view: MapViewport, width: number, scale: number): number {
  const { minX, maxX } = basemap.world;
  return ((view.center.x - minX) / (maxX - minX)) * basemap.sizePx - width / 2 / scale;
}

function visibleTop(basemap: Projected, view: MapViewport, height: number, scale: number): number {
  const { minY, maxY } = basemap.world;
  return ((maxY - view.center.y) / (maxY - minY)) * basemap.sizePx - height / 2 / scale;
}

/** The map pixels shown in a viewport of that size, centred on the view's centre. */
export function visibleMapRect(basemap: Projected, view: MapViewport, size: Size): MapRect {
  const scale = mapScale(basemap, view.zoom);
  return {
    x: visibleLeft(basemap, view, size.width, scale),
    y: visibleTop(basemap, view, size.height, scale),
    width: size.width / scale,
    height: size.height / scale,
  };
}

function project(basemap: Projected, left: number, top: number, scale: number, p: Point): Point {
  const { minX, maxX, minY, maxY } = basemap.world;
  return {
    x: (((p.x - minX) / (maxX - minX)) * basemap.sizePx - left) * scale,
    y: (((maxY - p.y) / (maxY - minY)) * basemap.sizePx - top) * scale,
  };
}

export function mapWorldToScreen(basemap: Projected, view: MapViewport, size: Size, p: Point): Point {
  const scale = mapScale(basemap, view.zoom);
  return project(basemap, visibleLeft(basemap, view, size.width, scale), visibleTop(basemap, view, size.height, scale), scale, p);
}

/** A world → screen projection equal to `mapWorldToScreen`, with the scale and the visible rectangle worked out once. */
export function makeMapProjector(basemap: Projected, view: MapViewport, size: Size): (p: Point) => Point {
  const scale = mapScale(basemap, view.zoom);
  const left = visibleLeft(basemap, view, size.width, scale);
  const top = visibleTop(basemap, view, size.height, scale);
  return (p) => project(basemap, left, top, scale, p);
}

export function mapScreenToWorld(basemap: Projected, view: MapViewport, size: Size, s: Point): Point {
  const scale = mapScale(basemap, view.zoom);
  const qx = visibleLeft(basemap, view, size.width, scale) + s.x / scale;
  const qy = visibleTop(basemap, view, size.height, scale) + s.y / scale;
  const { minX, maxX, minY, maxY } = basemap.world;
  return {
    x: minX + (qx / basemap.sizePx) * (maxX - minX),
    y: maxY - (qy / basemap.sizePx) * (maxY - minY),
  };
}

/** The template with the first occurrence of each placeholder replaced. */
function tileUrl(template: string, z: number, x: number, y: number): string {
  return template.replace('{z}', String(z)).replace('{x}', String(x)).replace('{y}', String(y));
}

/** The tile level for a scale: the first whose tiles are drawn no smaller than their pictures. */
export function tileLevel(basemap: Pick<Basemap, 'sizePx' | 'tileSize'>, style: Pick<BasemapStyle, 'maxZoom'>, scale: number): number {
  // The tiny subtraction keeps an exact power of two from rounding up.
  const z = Math.ceil(Math.log2(Math.max((scale * basemap.sizePx) / basemap.tileSize, 1)) - 1e-9);
  return Math.min(style.maxZoom, Math.max(0, z));
}

/** The tiles covering the map-pixel rectangle at that scale, row by row. */
export function tilesForView(
  basemap: Pick<Basemap, 'sizePx' | 'tileSize'>,
  style: Pick<BasemapStyle, 'maxZoom' | 'url'>,
  rect: MapRect,
  scale: number,
): TileRef[] {
  const z = tileLevel(basemap, style, scale);
  const n = 2 ** z;
  const s = basemap.sizePx / n;
  const x0 = Math.max(0, Math.floor(rect.x / s));
  const x1 = Math.min(n - 1, Math.max(x0, Math.ceil((rect.x + rect.width) / s) - 1));
  const y0 = Math.max(0, Math.floor(rect.y / s));
  const y1 = Math.min(n - 1, Math.max(y0, Math.ceil((rect.y + rect.height) / s) - 1));
  const tiles: TileRef[] = [];
  for (let y = y0; y <= y1; y++) {
    for (let x = x0; x <= x1; x++) {
      tiles.push({ z, x, y, url: tileUrl(style.url, z, x, y), px: { x: x * s, y: y * s, size: s } });
    }
  }
  return tiles;
}

/**
 * Where a tile lands on screen for a view whose visible rectangle starts at
 * `origin`. The corners are rounded, not the size, so that neighbours meet
 * without gaps.
 */
export function tileScreenRect(tile: Pick<TileRef, 'px'>, origin: Point, scale: number): MapRect {
  const left = Math.round((tile.px.x - origin.x) * scale);
  const top = Math.round((tile.px.y - origin.y) * scale);
  const right = Math.round((tile.px.x + tile.px.size - origin.x) * scale);
  const bottom = Math.round((tile.px.y + tile.px.size - origin.y) * scale);
  return { x: left, y: top, width: right - left, height: bottom - top };
}
