// What the map layers read from the floors above the maps: the focus
// highlight of the links (registry), the time labels of linked timeline items
// (timelines) and the place's record dialog. Each is installed as its module
// loads; until then nothing is highlighted, no time shows and a double click
// opens nothing.

export type MapItemFocus = 'none' | 'focus' | 'related' | 'dim';

/** A hook: the focus state of a map item (a shape id or "place:<id>") of a map. */
export type MapItemFocusHook = (mapId: string, itemId: string) => MapItemFocus;
/** A hook: map item id → the time of day HH:MM of its earliest linked timeline item. */
export type ShapeTimeLabelsHook = (mapId: string) => ReadonlyMap<string, string>;

const NO_LABELS: ReadonlyMap<string, string> = new Map();

let focusHook: MapItemFocusHook = () => 'none';
let labelsHook: ShapeTimeLabelsHook = () => NO_LABELS;
let placeOpener: (placeId: string) => void = () => {};

/** Installed once at load, before any map is drawn: the hook stays the same between renders. */
export function setMapItemFocusHook(hook: MapItemFocusHook | null): void {
  focusHook = hook ?? (() => 'none');
}

export function setShapeTimeLabelsHook(hook: ShapeTimeLabelsHook | null): void {
  labelsHook = hook ?? (() => NO_LABELS);
}

export function setMapPlaceOpener(open: ((placeId: string) => void) | null): void {
  placeOpener = open ?? (() => {});
}

export function useMapItemFocus(mapId: string, itemId: string): MapItemFocus {
  return focusHook(mapId, itemId);
}

export function useMapTimeLabels(mapId: string): ReadonlyMap<string, string> {
  return labelsHook(mapId);
}

export function openMapPlace(placeId: string): void {
  placeOpener(placeId);
}
