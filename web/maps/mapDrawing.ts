// What the map editor's drawing tools leave on the map: a new shape (one undo
// step, refused with a toast on a full map), a finished area as a new place,
// and the items a marquee takes in.
import type { Basemap } from '../model/basemaps';
import type { Point } from '../model/boardRecords';
import { getOwn } from '../model/recordHelpers';
import type { MapDocument, MapShape, Place } from '../model/registryRecords';
import { workspaceStore } from '../model/workspaceStore';
import { areaLocation } from './locationOps';
import { DEFAULT_AREA_OPACITY, mapEditorStore } from './mapEditorStore';
import { boxesMeet, boxOfCorners, mapShapeScreenBounds, placeScreenBox } from './mapPointerGeometry';
import { registeredMapPlaces } from './mapPlaces';
import { mapsStore } from './mapsStore';
import { mapSymbolScale } from './mapSymbols';
import { placesOnMap } from './placeMembership';
import { createPlaceOnMap } from './placeCommands';
import { appendShapes, MAP_SHAPE_LIMIT_MESSAGE, shapeCapacity } from './shapeOps';

/** Appends the shape as one undo step; false, with the limit toast, when the map is full. */
export function addMapShape(mapId: string, shape: MapShape): boolean {
  const map = getOwn(mapsStore.getState().maps, mapId);
  if (!map) return false;
  if (shapeCapacity(map) === 0) {
    workspaceStore.getState().toast('error', MAP_SHAPE_LIMIT_MESSAGE);
    return false;
  }
  mapsStore.getState().changeMap(mapId, (current) => appendShapes(current, [shape]));
  return true;
}

/**
 * The area draft closed into a new place of the category "teren" in the
 * current colour; it becomes the selection and its name field opens. Nothing
 * with fewer than 3 vertices; a refused place keeps the draft.
 */
export function finishAreaDraft(mapId: string, basemap: Pick<Basemap, 'id'>): boolean {
  const editor = mapEditorStore.getState();
  const draft = editor.areaDraft;
  if (!draft || draft.length < 3) return false;
  const location = areaLocation(basemap.id, draft, editor.color, DEFAULT_AREA_OPACITY);
  const placeId = createPlaceOnMap(mapId, location, { category: 'teren' });
  if (placeId === null) return false;
  editor.setAreaDraft(null);
  editor.setSelection([`place:${placeId}`]);
  editor.setNamingPlaceId(placeId);
  return true;
}

/**
 * The items a marquee from a to b (screen corners) takes in: the shapes shown
 * under the time filter, in list order, then the places on the map.
 */
export function marqueeItems(
  map: MapDocument,
  places: Readonly<Record<string, Place>>,
  toScreen: (p: Point) => Point,
  a: Point,
  b: Point,
  visibleIds: ReadonlySet<string> | null,
): string[] {
  const rect = boxOfCorners(a, b);
  const items: string[] = [];
  for (const shape of map.shapes) {
    if (visibleIds !== null && !visibleIds.has(shape.id)) continue;
    if (boxesMeet(mapShapeScreenBounds(shape, toScreen), rect)) items.push(shape.id);
  }
  const pinScale = mapSymbolScale(map.placePinScale);
  for (const place of placesOnMap(map, places)) {
    const box = placeScreenBox(place, toScreen, pinScale);
    if (box && boxesMeet(box, rect)) items.push(`place:${place.id}`);
  }
  return items;
}

/** The marquee's items added after the kept ones, without duplicates. */
export function addItems(kept: readonly string[], added: readonly string[]): string[] {
  const seen = new Set(kept);
  const result = [...kept];
  for (const item of added) {
    if (seen.has(item)) continue;
    seen.add(item);
    result.push(item);
  }
  return result;
}

/** The registry's places, for code outside React. */
export const allPlaces = (): Readonly<Record<string, Place>> => registeredMapPlaces.all();
