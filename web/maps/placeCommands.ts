// The map editor's place commands: each changes a map's place list and the
// places themselves as one step of the map's undo history. The map change
// comes first: its snapshot captures what the places were before.
import type { Point } from '../model/boardRecords';
import { MAX_PLACES } from '../model/limits';
import { polygonCentroid } from '../model/placeLocation';
import { getOwn, newId } from '../model/recordHelpers';
import type { MapDocument, Place, PlaceLocation } from '../model/registryRecords';
import { workspaceStore } from '../model/workspaceStore';
import { relocateLocation } from './locationOps';
import { registeredMapPlaces, type MapPlaces } from './mapPlaces';
import { mapsStore, type MapsStore } from './mapsStore';
import { addPlaceIds, mapListsPlace, removePlaceIds, withExplicitPlaceIds } from './placeMembership';

export const PLACE_LIMIT_MESSAGE = `Limit miejsc w kartotece (${MAX_PLACES}).`;
export const NEW_PLACE_NAME = 'Nowe miejsce';

/** The area's style, or its vertices (the point follows them to the centroid). */
export type LocationPatch = Partial<Pick<PlaceLocation, 'areaColor' | 'areaOpacity' | 'area'>>;

export interface PlaceCommands {
  createPlaceOnMap(mapId: string, location: PlaceLocation, fields?: Partial<Place>): string | null;
  showPlaceOnMap(mapId: string, placeId: string, newLocation?: PlaceLocation): boolean;
  mergePlaceInto(mapId: string, fromId: string, intoId: string, relocate: boolean): void;
  hidePlacesOnMap(mapId: string, placeIds: readonly string[]): void;
  clearPlaceLocation(mapId: string, placeId: string): void;
  deletePlaceFromMap(mapId: string, placeId: string): void;
  patchPlaceLocation(mapId: string, placeId: string, patch: LocationPatch, record?: boolean): void;
}

export interface PlaceCommandDeps {
  maps: MapsStore;
  places: MapPlaces;
  toastError(text: string): void;
}

const pageDeps: PlaceCommandDeps = {
  maps: mapsStore,
  places: registeredMapPlaces,
  toastError: (text) => workspaceStore.getState().toast('error', text),
};

export function createPlaceCommands({ maps, places, toastError }: PlaceCommandDeps): PlaceCommands {
  const mapOf = (mapId: string) => getOwn(maps.getState().maps, mapId);
  const change = maps.getState().changeMap;
  const same = (map: MapDocument) => map;
  // A map without a list shows every place on its basemap: that list becomes explicit first.
  const adding = (ids: string[]) => (map: MapDocument) => addPlaceIds(withExplicitPlaceIds(map, places.all()), ids);
  const removing = (ids: readonly string[]) => (map: MapDocument) =>
    removePlaceIds(withExplicitPlaceIds(map, places.all()), ids);

  return {
    createPlaceOnMap(mapId, location, fields = {}) {
      if (!mapOf(mapId)) return null;
      if (Object.keys(places.all()).length >= MAX_PLACES) {
        toastError(PLACE_LIMIT_MESSAGE);
        return null;
      }
      const id = newId();
      // Listed first: undo then deletes the place, and its activity entry finds the map.
      change(mapId, adding([id]), { places: [id] });
      return places.create({ id, name: NEW_PLACE_NAME, category: 'spot', ...fields, location });
    },

    showPlaceOnMap(mapId, placeId, newLocation) {
      const map = mapOf(mapId);
      if (!map || !places.get(placeId)) return false;
      if (!newLocation && mapListsPlace(map, placeId)) return false;
      change(mapId, adding([placeId]), { locations: newLocation ? [placeId] : [] });
      if (newLocation) places.update(placeId, { location: newLocation });
      return true;
    },

    mergePlaceInto(mapId, fromId, intoId, relocate) {
      const from = places.get(fromId);
      const into = places.get(intoId);
      if (!from?.location || !into || !mapOf(mapId)) return;
      change(mapId, (map) => adding([intoId])(removing([fromId])(map)), { places: [fromId], locations: [intoId] });
      if (relocate || !into.location) {
        places.update(intoId, { location: relocateLocation(into, from.location.basemap, from.location.point) });
      }
      places.remove(fromId);
    },

    hidePlacesOnMap(mapId, placeIds) {
      const map = mapOf(mapId);
      if (!map || placeIds.length === 0) return;
      const explicit = withExplicitPlaceIds(map, places.all());
      if (removePlaceIds(explicit, placeIds) === explicit) return;
      change(mapId, removing(placeIds));
    },

    clearPlaceLocation(mapId, placeId) {
      if (!places.get(placeId)?.location) return;
      change(mapId, same, { locations: [placeId] });
      places.update(placeId, { location: null });
    },

    deletePlaceFromMap(mapId, placeId) {
      if (!places.get(placeId)) return;
      change(mapId, same, { places: [placeId] });
      places.remove(placeId);
    },

    patchPlaceLocation(mapId, placeId, patch, record = true) {
      const location = places.get(placeId)?.location;
      if (!location) return;
      if (record) change(mapId, same, { locations: [placeId] });
      const merged: PlaceLocation = { ...location, ...patch };
      if (merged.area) merged.point = polygonCentroid(merged.area);
      places.update(placeId, { location: merged });
    },
  };
}

export const {
  createPlaceOnMap,
  showPlaceOnMap,
  mergePlaceInto,
  hidePlacesOnMap,
  clearPlaceLocation,
  deletePlaceFromMap,
  patchPlaceLocation,
} = createPlaceCommands(pageDeps);

/** Moves the place to the point on the map's basemap (an area keeps its shape) and lists it there. */
export function placePlaceAt(mapId: string, placeId: string, point: Point): boolean {
  const map = getOwn(mapsStore.getState().maps, mapId);
  const place = registeredMapPlaces.get(placeId);
  if (!map || !place) return false;
  return showPlaceOnMap(mapId, placeId, relocateLocation(place, map.basemap, point));
}
