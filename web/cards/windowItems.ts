// Items shown inside map and timeline windows on a board: which one lies
// under a board point and where threads meet one. The map and timeline
// subsystems install their hit tests, anchors and layout; until they do,
// windows have no items.
import type { MapWindowElement, Point, TimelineWindowElement } from '../model/boardRecords';
import { getOwn } from '../model/recordHelpers';
import type { MapDocument, MapShape, Place } from '../model/registryRecords';
import type { Basemap } from '../model/basemaps';
import type { MapViewport } from '../model/boardRecords';
import { setWindowItemAnchor, type WindowContext } from '../registry/links/relations';
import { placeIdOfItem } from '../registry/links/resolveEndpoint';
import type { ThemeId } from '../ui/themes';
import { caseMap, caseTimeline } from '../model/boardTree';
import { soundWindowView } from '../maps/mapWindows';
import { worldToLocal } from '../model/boardGeometry';
import { timelineWindowLayout } from './timelineWindowLayout';
import { windowContentRect, WINDOW_FRAMES } from './windowFrames';

export type { WindowContext } from '../registry/links/relations';

type Size = { width: number; height: number };
type Found = string | null | undefined;

/** What the map subsystem offers for hit tests and anchors inside a window's content. */
export interface MapWindowServices {
  hitTopShape(map: MapDocument, view: MapViewport, size: Size, basemap: Basemap, point: Point, fills: boolean): Found;
  hitPlacePin(map: MapDocument, view: MapViewport, size: Size, basemap: Basemap, places: Readonly<Record<string, Place>>, point: Point): Found;
  hitPlaceArea(
    map: MapDocument,
    view: MapViewport,
    size: Size,
    basemap: Basemap,
    places: Readonly<Record<string, Place>>,
    point: Point,
    inside: boolean,
  ): Found;
  placeScreenAnchor(
    map: MapDocument,
    view: MapViewport,
    size: Size,
    basemap: Basemap,
    places: Readonly<Record<string, Place>>,
    placeId: string,
  ): Point | null;
  shapeLinkAnchor(shape: MapShape, project: (world: Point) => Point): Point | null;
  makeMapProjector(basemap: Basemap, view: MapViewport, size: Size): (world: Point) => Point;
  /** The view showing the same part of the map in a content box of the new size. */
  rescaleViewOnResize(view: MapViewport, basemap: Basemap, oldSize: Size, newSize: Size): MapViewport;
}

let mapServices: MapWindowServices | null = null;

/**
 * The map subsystem installs its services here; the relations then find
 * window items through the same anchor function as the board.
 */
export function setMapWindowServices(services: MapWindowServices | null): () => void {
  mapServices = services;
  const removeAnchor = setWindowItemAnchor(services === null ? null : windowItemAnchor);
  return () => {
    if (mapServices !== services) return;
    mapServices = null;
    removeAnchor();
  };
}

/** The map view rescale for resized windows, once the maps are there. */
export function mapWindowRescale(): MapWindowServices['rescaleViewOnResize'] | null {
  return mapServices === null ? null : mapServices.rescaleViewOnResize;
}

type WindowElement = MapWindowElement | TimelineWindowElement;
type WindowGeometry = Pick<WindowElement, 'x' | 'y' | 'rotation'>;

/** A board point in the window's content coordinates. */
export function boardToWindowLocal(element: WindowGeometry, boardPoint: Point, themeId: ThemeId): Point {
  const local = worldToLocal(element, boardPoint);
  const { pad } = WINDOW_FRAMES[themeId] ?? WINDOW_FRAMES.pd;
  return { x: local.x - pad, y: local.y - pad };
}

function resolvedMap(element: MapWindowElement, context: WindowContext) {
  const map = caseMap(context.maps, element.mapId, context.caseId);
  const basemap = map === undefined ? undefined : getOwn(context.basemaps ?? {}, map.basemap);
  return map === undefined || basemap === undefined ? null : { map, basemap, view: soundWindowView(element.view, basemap) };
}

/** The item under a board point inside a map or timeline window, or null. */
export function windowItemAt(
  element: { kind: string } & WindowGeometry & Size,
  boardPoint: Point,
  context: WindowContext,
  { fills = true }: { fills?: boolean } = {},
): string | null {
  if (element.kind !== 'mapWindow' && element.kind !== 'timelineWindow') return null;
  const window = element as WindowElement;
  const point = boardToWindowLocal(window, boardPoint, context.theme);
  const content = windowContentRect(window, context.theme);
  const size = { width: content.width, height: content.height };
  if (point.x < 0 || point.y < 0 || point.x > size.width || point.y > size.height) return null;
  if (window.kind === 'mapWindow') {
    const resolved = mapServices === null ? null : resolvedMap(window, context);
    if (mapServices === null || resolved === null) return null;
    const { map, basemap, view } = resolved;
    const places = context.places;
    return (
      mapServices.hitTopShape(map, view, size, basemap, point, false) ??
      mapServices.hitPlacePin(map, view, size, basemap, places, point) ??
      mapServices.hitPlaceArea(map, view, size, basemap, places, point, false) ??
      (fills ? mapServices.hitTopShape(map, view, size, basemap, point, true) : null) ??
      (fills ? mapServices.hitPlaceArea(map, view, size, basemap, places, point, true) : null) ??
      null
    );
  }
  const timeline = caseTimeline(context.timelines, window.timelineId, context.caseId);
  if (timeline === undefined) return null;
  const laidOut = timelineWindowLayout(timeline.events, window.range, size);
  for (let index = laidOut.length - 1; index >= 0; index -= 1) {
    const { box, event } = laidOut[index];
    if (
      point.x >= box.x - 3 &&
      point.x <= box.x + box.width + 3 &&
      point.y >= box.y - 3 &&
      point.y <= box.y + box.height + 3
    ) {
      return event.id;
    }
  }
  return null;
}

/** Where threads meet an item shown in the window, in content coordinates; null when it is not shown. */
export function windowItemAnchor(element: WindowElement, itemId: string, context: WindowContext): Point | null {
  const content = windowContentRect(element, context.theme);
  const size = { width: content.width, height: content.height };
  if (element.kind === 'mapWindow') {
    const resolved = mapServices === null ? null : resolvedMap(element, context);
    if (mapServices === null || resolved === null) return null;
    const { map, basemap, view } = resolved;
    const placeId = placeIdOfItem(itemId);
    if (placeId !== null) return mapServices.placeScreenAnchor(map, view, size, basemap, context.places, placeId);
    const shape = map.shapes.find((candidate) => candidate.id === itemId);
    if (shape === undefined) return null;
    return mapServices.shapeLinkAnchor(shape, mapServices.makeMapProjector(basemap, view, size));
  }
  const timeline = caseTimeline(context.timelines, element.timelineId, context.caseId);
  const item = timeline?.events.find((candidate) => candidate.id === itemId);
  if (timeline === undefined || item === undefined) return null;
  const axisY = Math.round(0.55 * size.height);
  const laid = timelineWindowLayout(timeline.events, element.range, size).find((entry) => entry.event.id === itemId);
  if (laid?.kind === 'point') return { x: laid.x, y: axisY };
  if (laid?.kind === 'range') {
    const left = Math.max(0, laid.x);
    const right = Math.min(size.width, laid.x + laid.width);
    const x = right > left ? (left + right) / 2 : laid.x + laid.width / 2;
    return { x, y: laid.box.y + 8 };
  }
  const { start, end } = element.range;
  const time = item.end === null ? item.start : (item.start + item.end) / 2;
  const span = end - start;
  return { x: span === 0 ? 0 : ((time - start) / span) * size.width, y: axisY };
}
