// What the map layers read from the floors above the maps: the focus
// highlight of the links (registry), the time labels of linked timeline items
// (timelines) and the place's record dialog. Each is handed in when the page
// is composed; while a slot is empty nothing is highlighted, no time shows and
// a double click opens nothing.
import { createSlot } from '../model/slot';

export type MapItemFocus = 'none' | 'focus' | 'related' | 'dim';

/** A hook: the focus state of a map item (a shape id or "place:<id>") of a map. */
export type MapItemFocusHook = (mapId: string, itemId: string) => MapItemFocus;
/** A hook: map item id → the time of day HH:MM of its earliest linked timeline item. */
export type ShapeTimeLabelsHook = (mapId: string) => ReadonlyMap<string, string>;

const NO_LABELS: ReadonlyMap<string, string> = new Map();

const focusSlot = createSlot<MapItemFocusHook>('setMapItemFocusHook');
const labelsSlot = createSlot<ShapeTimeLabelsHook>('setShapeTimeLabelsHook');
const placeOpenerSlot = createSlot<(placeId: string) => void>('setMapPlaceOpener');

/** Handed in once, before any map is drawn: the hook stays the same between renders. */
export function setMapItemFocusHook(hook: MapItemFocusHook | null): () => void {
  return focusSlot.set(hook);
}

export function setShapeTimeLabelsHook(hook: ShapeTimeLabelsHook | null): () => void {
  return labelsSlot.set(hook);
}

export function setMapPlaceOpener(open: ((placeId: string) => void) | null): () => void {
  return placeOpenerSlot.set(open);
}

export function useMapItemFocus(mapId: string, itemId: string): MapItemFocus {
  const hook = focusSlot.get();
  return hook === undefined ? 'none' : hook(mapId, itemId);
}

export function useMapTimeLabels(mapId: string): ReadonlyMap<string, string> {
  const hook = labelsSlot.get();
  return hook === undefined ? NO_LABELS : hook(mapId);
}

export function openMapPlace(placeId: string): void {
  placeOpenerSlot.get()?.(placeId);
}
