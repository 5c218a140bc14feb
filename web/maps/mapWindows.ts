// New map windows for a board: the whole world of a map, or exactly a
// rectangle of it chosen in a preview or with the map editor's snippet tool.
import type { Basemap } from '../model/basemaps';
import type { MapViewport, MapWindowElement, Point } from '../model/boardRecords';
import { newMapWindow } from '../model/elementFactories';
import type { MapDocument } from '../model/registryRecords';
import { getTheme } from '../ui/theme';
import type { ThemeId } from '../ui/themes';
import { MIN_WINDOW_SIZE, windowContentRect, windowFrameExtra } from '../ui/windowFrames';
import { mapPxToWorld, worldToMapPx } from './mapProjection';
import { fitWorldView, soundMapView } from './mapView';
import { clampZoom, MIN_FIT_ZOOM } from './mapZoom';

/** A snippet's content fits a box this long on its longer side. */
export const SNIPPET_BOX = 480;
const FLOOR = 1e-9;

type WindowBasemap = Pick<Basemap, 'world' | 'sizePx' | 'tileSize' | 'styles'>;

/** A window's view as it is drawn and hit: sound within the zoom bounds of windows. */
export function soundWindowView(view: MapViewport, basemap: WindowBasemap): MapViewport {
  return soundMapView(view, basemap, MIN_FIT_ZOOM);
}

function centredOn(window: MapWindowElement, point: Point): MapWindowElement {
  return { ...window, x: point.x - window.width / 2, y: point.y - window.height / 2 };
}

/** A window showing exactly the world rectangle with corners a and b, centred on the board point. */
export function snippetMapWindow(
  map: Pick<MapDocument, 'id'>,
  basemap: WindowBasemap,
  snippet: { a: Point; b: Point },
  point: Point,
  themeId: ThemeId = getTheme(),
): MapWindowElement {
  const a = worldToMapPx(basemap, snippet.a);
  const b = worldToMapPx(basemap, snippet.b);
  const width = Math.max(Math.abs(b.x - a.x), FLOOR);
  const height = Math.max(Math.abs(b.y - a.y), FLOOR);
  const ratio = width / height;
  const box = ratio >= 1 ? { width: SNIPPET_BOX, height: SNIPPET_BOX / ratio } : { width: SNIPPET_BOX * ratio, height: SNIPPET_BOX };
  const extra = windowFrameExtra(themeId);
  const size = {
    width: Math.round(Math.max(MIN_WINDOW_SIZE.width, box.width + extra.width)),
    height: Math.round(Math.max(MIN_WINDOW_SIZE.height, box.height + extra.height)),
  };
  const content = windowContentRect(size, themeId);
  const k = Math.min(content.width / width, content.height / height);
  const center = mapPxToWorld(basemap, { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 });
  const zoom = clampZoom(basemap, Math.log2((k * basemap.sizePx) / 1024), MIN_FIT_ZOOM);
  const window = { ...newMapWindow(point, map.id, { center, zoom }), ...size };
  return centredOn(window, point);
}

/** A 480 × 360 window showing the basemap's whole world, centred on the board point. */
export function wholeMapWindow(
  map: Pick<MapDocument, 'id'>,
  basemap: WindowBasemap,
  point: Point,
  themeId: ThemeId = getTheme(),
): MapWindowElement {
  const window = newMapWindow(point, map.id, { center: { x: 0, y: 0 }, zoom: 0 });
  const view = fitWorldView(basemap, windowContentRect(window, themeId));
  return centredOn({ ...window, view }, point);
}
