// The view of a map window on a board: zoom in and out, the whole world, the
// wheel with notches merged into one undo step, and panning by steps.
import { currentBasemaps, type Basemap } from '../model/basemaps';
import type { MapViewport, MapWindowElement, Point } from '../model/boardRecords';
import { caseMap } from '../model/boardTree';
import { patchElement } from '../model/boardOps';
import { currentMaps } from '../model/docStores';
import { getOwn } from '../model/recordHelpers';
import { workspaceStore } from '../model/workspaceStore';
import { fitWorldView, panView, zoomViewAt } from '../maps/mapView';
import { soundWindowView } from '../maps/mapWindows';
import { MIN_FIT_ZOOM } from '../maps/mapZoom';
import { getTheme } from '../ui/theme';
import type { ThemeId } from '../ui/themes';
import { windowContentRect } from '../ui/windowFrames';

export type PanDirection = 'left' | 'right' | 'up' | 'down';

/** Fractions of the content's width or height per pan step. */
export const WINDOW_PAN_STEP = 0.25;
export const WINDOW_PAN_FINE_STEP = 0.05;
/** Wheel notches closer than this on one window are one undo step. */
export const WHEEL_MERGE_MS = 600;

type Size = { width: number; height: number };

let lastWheel: { id: string | null; at: number } = { id: null, at: 0 };

/** The basemap of the window's map when the map belongs to the active board's case, else null. */
export function windowBasemap(el: MapWindowElement): Basemap | null {
  const { boards, activeBoardId } = workspaceStore.getState();
  const board = getOwn(boards, activeBoardId);
  const map = board ? caseMap(currentMaps(), el.mapId, board.caseId) : undefined;
  return (map && getOwn(currentBasemaps(), map.basemap)) ?? null;
}

const contentSize = (el: MapWindowElement, themeId: ThemeId): Size => {
  const { width, height } = windowContentRect(el, themeId);
  return { width, height };
};

/** Writes the window's view on the active board; one undo step unless `record` is false. */
export function setMapWindowView(id: string, view: MapViewport, record = true): void {
  const { boards, activeBoardId, changeBoard } = workspaceStore.getState();
  const board = getOwn(boards, activeBoardId);
  if (!board) return;
  changeBoard((current) => patchElement(current, id, { view }), { boardId: board.id, record });
}

/** The view one zoom step in (positive steps) or out about a content point, by default the centre. */
export function zoomedWindowView(
  el: MapWindowElement,
  basemap: Basemap,
  themeId: ThemeId,
  steps: number,
  point?: Point,
): MapViewport {
  const size = contentSize(el, themeId);
  const at = point ?? { x: size.width / 2, y: size.height / 2 };
  return zoomViewAt(soundWindowView(el.view, basemap), basemap, size, at, -steps, MIN_FIT_ZOOM);
}

/** One wheel notch over the window's content; a run of notches on one window is one undo step. */
export function wheelZoomMapWindow(el: MapWindowElement, basemap: Basemap, themeId: ThemeId, point: Point, deltaY: number): void {
  if (deltaY === 0) return;
  const now = Date.now();
  const record = lastWheel.id !== el.id || now - lastWheel.at > WHEEL_MERGE_MS;
  lastWheel = { id: el.id, at: now };
  setMapWindowView(el.id, zoomedWindowView(el, basemap, themeId, deltaY < 0 ? 1 : -1, point), record);
}

export function zoomMapWindow(el: MapWindowElement, steps: number): void {
  const basemap = windowBasemap(el);
  if (basemap === null) return;
  setMapWindowView(el.id, zoomedWindowView(el, basemap, getTheme(), steps));
}

/** The whole world in the window. */
export function fitMapWindow(el: MapWindowElement): void {
  const basemap = windowBasemap(el);
  if (basemap === null) return;
  setMapWindowView(el.id, fitWorldView(basemap, contentSize(el, getTheme())));
}

/** The view one step further in the direction (left shows what lay to the left), its centre kept in the world. */
export function pannedWindowView(
  view: MapViewport,
  basemap: Pick<Basemap, 'world' | 'sizePx' | 'tileSize' | 'styles'>,
  size: Size,
  direction: PanDirection,
  step: number = WINDOW_PAN_STEP,
): MapViewport {
  const dx = direction === 'left' ? step * size.width : direction === 'right' ? -step * size.width : 0;
  const dy = direction === 'up' ? step * size.height : direction === 'down' ? -step * size.height : 0;
  const moved = panView(view, basemap, size, dx, dy);
  const { minX, maxX, minY, maxY } = basemap.world;
  // The axis not panned keeps its value exactly, free of rounding on the way through map pixels.
  const x = Math.min(maxX, Math.max(minX, dx === 0 ? view.center.x : moved.center.x));
  const y = Math.min(maxY, Math.max(minY, dy === 0 ? view.center.y : moved.center.y));
  return { center: { x, y }, zoom: view.zoom };
}

/** One pan step, a fine one when asked; recorded only when the centre moves. */
export function panMapWindow(el: MapWindowElement, direction: PanDirection, fine = false): void {
  const basemap = windowBasemap(el);
  if (basemap === null) return;
  const shown = soundWindowView(el.view, basemap);
  const next = pannedWindowView(shown, basemap, contentSize(el, getTheme()), direction, fine ? WINDOW_PAN_FINE_STEP : WINDOW_PAN_STEP);
  if (next.center.x === shown.center.x && next.center.y === shown.center.y) return;
  setMapWindowView(el.id, next);
}

/** Forgets the last wheel notch; for tests. */
export function resetWheelMergeForTests(): void {
  lastWheel = { id: null, at: 0 };
}
