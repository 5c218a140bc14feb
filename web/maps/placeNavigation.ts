// From a registry place to a map: which map of the case shows it, opening
// that map centred on the place (offering to show a hidden place), and a
// place dropped on a map listed there and pinned at the drop when it has no
// spot on that map's basemap yet.
import { activeDocumentStore, openMapDocument } from '../model/activeDocumentStore';
import { currentBasemaps } from '../model/basemaps';
import type { Point } from '../model/boardRecords';
import { placeAnchor } from '../model/placeLocation';
import { getOwn } from '../model/recordHelpers';
import type { MapDocument, Place } from '../model/registryRecords';
import { workspaceStore } from '../model/workspaceStore';
import type { ConfirmFn } from '../ui/ConfirmProvider';
import { shellStore } from '../ui/shellStore';
import { relocateLocation } from './locationOps';
import { mapEditorStore } from './mapEditorStore';
import { registeredMapPlaces } from './mapPlaces';
import { mapsStore } from './mapsStore';
import { soundMapView } from './mapView';
import { showPlaceOnMap } from './placeCommands';
import { mapListsPlace, mapShowsPlace } from './placeMembership';

export const PLACE_HIDDEN_MESSAGE = 'Miejsce jest ukryte na tej mapie';
export const PLACES_LAYER_OFF_MESSAGE = 'Warstwa miejsc jest wyłączona na tej mapie';
export const MOVE_PIN_QUESTION = 'Przenieść pinezkę miejsca tutaj?';

const itemOf = (placeId: string): string => `place:${placeId}`;
const mapOf = (mapId: string): MapDocument | undefined => getOwn(mapsStore.getState().maps, mapId);
const openMapId = (): string | null => {
  const doc = activeDocumentStore.getState().doc;
  return doc?.kind === 'map' ? doc.id : null;
};

/**
 * The map of the case to show the place on: of the maps on the place's
 * basemap, the open one first and then the oldest, the first that lists the
 * place, else the first of them; null when none is on that basemap.
 */
export function pickMapForPlace(
  place: Pick<Place, 'id' | 'location'>,
  caseId: string | null,
  maps: Readonly<Record<string, MapDocument>>,
  openId: string | null,
): MapDocument | null {
  const basemap = place.location?.basemap;
  if (basemap === undefined || caseId === null) return null;
  const candidates = Object.values(maps)
    .filter((map) => map.caseId === caseId && map.basemap === basemap)
    .sort((a, b) => Number(b.id === openId) - Number(a.id === openId) || a.createdAt - b.createdAt);
  return candidates.find((map) => mapListsPlace(map, place.id)) ?? candidates[0] ?? null;
}

function selectIfOpen(mapId: string, placeId: string): void {
  if (openMapId() === mapId) mapEditorStore.getState().setSelection([itemOf(placeId)]);
}

function offerToList(mapId: string, placeId: string): void {
  workspaceStore.getState().toast('info', PLACE_HIDDEN_MESSAGE, {
    label: 'Pokaż na tej mapie',
    run: () => {
      if (!mapOf(mapId)) return;
      showPlaceOnMap(mapId, placeId);
      selectIfOpen(mapId, placeId);
    },
  });
}

/** Centres the map's view on a world point, at the zoom the map editor shows it at. */
export function centerMapView(map: MapDocument, center: Point): void {
  const basemap = getOwn(currentBasemaps(), map.basemap);
  const zoom = basemap === undefined ? map.view.zoom : soundMapView(map.view, basemap).zoom;
  mapsStore.getState().setMapView(map.id, { center, zoom });
}

/** Opens the map centred on the place at the same zoom, selecting it or offering to show it; false when it cannot stand there. */
export function centerMapOnPlace(map: MapDocument, place: Place): boolean {
  const anchor = placeAnchor(place);
  if (anchor === null || place.location?.basemap !== map.basemap) return false;
  openMapDocument(map.id);
  const editor = mapEditorStore.getState();
  editor.setUntil(null);
  editor.setTool('select');
  centerMapView(map, anchor);
  if (mapShowsPlace(map, place)) {
    editor.setSelection([itemOf(place.id)]);
    return true;
  }
  editor.setSelection([]);
  if (map.showPlaces === false) {
    workspaceStore.getState().toast('info', PLACES_LAYER_OFF_MESSAGE, {
      label: 'Włącz warstwę miejsc',
      run: () => {
        const current = mapOf(map.id);
        if (!current) return;
        mapsStore.getState().changeMap(map.id, (m) => ({ ...m, showPlaces: true }), { record: false });
        if (!mapListsPlace(current, place.id)) offerToList(map.id, place.id);
        else selectIfOpen(map.id, place.id);
      },
    });
  } else if (!mapListsPlace(map, place.id)) {
    offerToList(map.id, place.id);
  }
  return true;
}

/** Opens the case's map that suits the place, centred on it, and closes the drawer; false when no map fits. */
export function showPlaceOnCaseMap(place: Place, caseId: string | null): boolean {
  const map = pickMapForPlace(place, caseId, mapsStore.getState().maps, openMapId());
  if (map === null || !centerMapOnPlace(map, place)) return false;
  shellStore.getState().close();
  return true;
}

/**
 * Lists the place on the map, pinning it at the point when it has no spot on
 * the map's basemap (after asking, when it stands on another basemap), as one
 * undo step; the open map then selects it. False when nothing changed.
 */
export async function dropPlaceOnMap(mapId: string, placeId: string, point: Point, confirm: ConfirmFn): Promise<boolean> {
  const map = mapOf(mapId);
  const place = registeredMapPlaces.get(placeId);
  if (!map || !place) return false;
  const location = place.location ?? null;
  if (location !== null && location.basemap !== map.basemap) {
    if (!(await confirm(MOVE_PIN_QUESTION, { ok: 'Przenieś', cancel: 'Anuluj' }))) return false;
  }
  const current = mapOf(mapId);
  const now = registeredMapPlaces.get(placeId);
  if (!current || !now) return false;
  const placed = now.location?.basemap === current.basemap;
  const changed = showPlaceOnMap(mapId, placeId, placed ? undefined : relocateLocation(now, current.basemap, point));
  if (openMapId() === mapId) {
    mapEditorStore.getState().setTool('select');
    mapEditorStore.getState().setSelection([itemOf(placeId)]);
  }
  return changed;
}
