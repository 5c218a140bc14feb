// Legacy map markers and areas become registry places. Pure: the start-up
// migration, the folder load and the archive import all run it.
import type { Board, BoardElement, ConnectionElement } from '../boardRecords';
import type { AreaShape, Link, LinkEndpoint, MapDocument, MapShape, MarkerShape, Place, PlaceLocation } from '../registryRecords';
import { MAX_NAME_LENGTH, MAX_PLACES } from '../limits';
import { newPlace } from '../recordFactories';
import { getOwn, newId } from '../recordHelpers';
import { placeItemId } from '../activityText';
import { canonicalLocation, polygonCentroid } from '../placeLocation';
import { currentBasemaps, type BasemapTable } from '../basemaps';
import { markerIconEmoji } from '../placeVocabulary';

export interface MarkerData {
  maps: MapDocument[];
  boards: Board[];
  links: Link[];
  places: Place[];
}

export interface MarkerConversion {
  /** Changed maps. */
  maps: MapDocument[];
  /** Boards whose threads were re-pointed. */
  boards: Board[];
  /** Links whose endpoints were re-pointed. */
  links: Link[];
  /** The new places. */
  places: Place[];
  count: number;
  /** Markers and areas not converted for lack of room. */
  left: number;
}

export interface MarkerConversionOptions {
  now?: number;
  basemaps?: Readonly<BasemapTable>;
}

function firstNonBlankLine(text: string): string {
  const line = text.split('\n').find((l) => l.trim() !== '');
  return line ? line.trim().slice(0, MAX_NAME_LENGTH) : '';
}

function markerToPlace(
  shape: MarkerShape | AreaShape,
  basemap: MapDocument['basemap'],
  id: string,
  table: Readonly<BasemapTable>,
  now: number,
): Place {
  const notes = shape.note ?? '';
  if (shape.kind === 'marker') {
    return {
      ...newPlace({
        id,
        name: (shape.label ?? '').trim() || 'Miejsce',
        category: shape.icon === 'house' ? 'dom' : 'inne',
        icon: markerIconEmoji(shape.icon),
        notes,
        location: canonicalLocation({ basemap, point: shape.point }, table),
      }),
      createdAt: now,
      updatedAt: now,
    };
  }
  const location: PlaceLocation = { basemap, point: polygonCentroid(shape.points) };
  if (shape.points.length >= 3) location.area = shape.points;
  location.areaColor = shape.color;
  location.areaOpacity = shape.opacity;
  return {
    ...newPlace({
      id,
      name: firstNonBlankLine(notes) || 'Obszar',
      category: 'teren',
      notes,
      location: canonicalLocation(location, table),
    }),
    createdAt: now,
    updatedAt: now,
  };
}

function isConvertible(shape: MapShape): shape is MarkerShape | AreaShape {
  return shape.kind === 'marker' || (shape.kind === 'area' && shape.points.length > 0);
}

export function convertMarkersToPlaces(
  data: MarkerData,
  capacity: number = MAX_PLACES - data.places.length,
  options: MarkerConversionOptions = {},
): MarkerConversion {
  const now = options.now ?? Date.now();
  const table = options.basemaps ?? currentBasemaps();
  // Every id given out joins the taken set, so two markers sharing an id on
  // different maps still become two places.
  const taken = new Set(data.places.map((p) => p.id));
  const made: Place[] = [];
  let left = 0;
  /** map id → shape id → new place id */
  const conversions = new Map<string, Map<string, string>>();
  const maps: MapDocument[] = [];

  for (const map of data.maps) {
    const converted = new Map<string, string>();
    const kept: MapShape[] = [];
    for (const shape of map.shapes) {
      if (!isConvertible(shape)) {
        kept.push(shape);
        continue;
      }
      if (made.length >= capacity) {
        kept.push(shape);
        left++;
        continue;
      }
      const id = taken.has(shape.id) ? newId() : shape.id;
      taken.add(id);
      made.push(markerToPlace(shape, map.basemap, id, table, now));
      converted.set(shape.id, id);
    }
    if (converted.size > 0) conversions.set(map.id, converted);
    if (converted.size === 0 && map.placeIds) continue;
    const listed =
      map.placeIds ?? data.places.filter((p) => p.location?.basemap === map.basemap).map((p) => p.id);
    const placeIds = [...new Set([...listed, ...converted.values()])].slice(0, MAX_PLACES);
    maps.push(
      converted.size > 0 ? { ...map, shapes: kept, placeIds, updatedAt: now } : { ...map, placeIds },
    );
  }

  const boards: Board[] = [];
  const links: Link[] = [];
  if (conversions.size > 0) {
    for (const board of data.boards) {
      const next = repointThreads(board, conversions);
      if (next !== board) boards.push(next);
    }
    for (const link of data.links) {
      const a = repointEndpoint(link.a, conversions);
      const b = repointEndpoint(link.b, conversions);
      if (a !== link.a || b !== link.b) links.push({ ...link, a, b });
    }
  }
  return { maps, boards, links, places: made, count: made.length, left };
}

function convertedItem(
  conversions: Map<string, Map<string, string>>,
  mapId: string,
  item: string,
): string | undefined {
  const placeId = conversions.get(mapId)?.get(item);
  return placeId === undefined ? undefined : placeItemId(placeId);
}

function repointThreads(board: Board, conversions: Map<string, Map<string, string>>): Board {
  const byId: Record<string, BoardElement> = {};
  for (const el of board.elements) byId[el.id] = el;
  const itemAt = (endId: string, item: string | undefined): string | undefined => {
    if (item === undefined) return undefined;
    const end = getOwn(byId, endId);
    return end?.kind === 'mapWindow' ? convertedItem(conversions, end.mapId, item) : undefined;
  };
  let changed = false;
  const elements = board.elements.map((el) => {
    if (el.kind !== 'connection') return el;
    const fromItem = itemAt(el.fromId, el.fromItem);
    const toItem = itemAt(el.toId, el.toItem);
    if (fromItem === undefined && toItem === undefined) return el;
    changed = true;
    const next: ConnectionElement = { ...el };
    if (fromItem !== undefined) next.fromItem = fromItem;
    if (toItem !== undefined) next.toItem = toItem;
    return next;
  });
  return changed ? { ...board, elements } : board;
}

function repointEndpoint(end: LinkEndpoint, conversions: Map<string, Map<string, string>>): LinkEndpoint {
  if (end.type !== 'mapShape') return end;
  const item = convertedItem(conversions, end.docId, end.itemId);
  return item === undefined ? end : { ...end, itemId: item };
}

function replaceById<T extends { id: string }>(records: readonly T[], changed: readonly T[]): T[] {
  if (changed.length === 0) return [...records];
  const byId = new Map(changed.map((r) => [r.id, r]));
  return records.map((r) => byId.get(r.id) ?? r);
}

export function mergeMarkerConversion(data: MarkerData, result: MarkerConversion): MarkerData {
  return {
    maps: replaceById(data.maps, result.maps),
    boards: replaceById(data.boards, result.boards),
    links: replaceById(data.links, result.links),
    places: [...data.places, ...result.places],
  };
}

export { replaceById };
