// The registry of places, shared by every case and shown on maps.
import { createStore, type StoreApi } from 'zustand/vanilla';
import type { Place, PlaceLocation } from '../model/registryRecords';
import { MAX_PLACES } from '../model/limits';
import { newPlace } from '../model/recordFactories';
import { getOwn } from '../model/recordHelpers';
import { dbDeletePlace, dbLoadPlaces, dbPutPlace } from '../model/persistence';
import { recordActivity } from '../model/activityRecording';
import { placeMapContext } from '../model/activityLog';
import { describePlaceAdded, describePlaceChange, describePlaceDeleted } from '../model/activityRecords';
import { setActivityNameResolver } from '../model/activityNames';
import { registerDataStore } from '../model/dataStores';
import { registerStartupLoad } from '../model/startup';
import { setMapPlaces } from '../maps/mapPlaces';
import { canonicalLocationOrNull } from '../model/placeLocation';
import { placeDisplayName } from '../model/placeVocabulary';
import { createRecordStoreCore, selectorHook, withoutKey, type RecordPersistence } from './registryStoreKit';
import { reportSaveError } from './reportSaveError';

export interface PlacesState {
  ready: boolean;
  places: Record<string, Place>;
  init(): Promise<void>;
  /** Null, without a message, when the registry is full. */
  createPlace(patch?: Partial<Place>): string | null;
  updatePlace(id: string, patch: Partial<Place>): void;
  deletePlace(id: string): void;
  /** Undo and redo of the maps store: puts a record back as it was (null removes it); no activity. */
  restorePlace(id: string, place: Place | null): void;
  restoreLocation(id: string, location: PlaceLocation | null): void;
  /** Records already written to the database (an archive's) join the store; nothing is scheduled. */
  importRecords(records: readonly Place[]): void;
  flush(): Promise<void>;
}

export type PlacesStore = StoreApi<PlacesState>;

export type PlacesPersistence = RecordPersistence<Place>;

export const placesDatabase: PlacesPersistence = { load: dbLoadPlaces, put: dbPutPlace, remove: dbDeletePlace };

export function createPlacesStore(
  persistence: PlacesPersistence = placesDatabase,
  reportError: (error: unknown) => void = reportSaveError,
): PlacesStore {
  return createStore<PlacesState>()((set, get) => {
    const core = createRecordStoreCore('place', 'places', set, get, persistence, reportError);
    const { schedule, put } = core;
    const drop = (id: string) => {
      set((s) => ({ places: withoutKey(s.places, id) }));
      persistence.remove(id).catch(reportError);
    };

    return {
      ready: false,
      places: {},
      init: core.init,

      createPlace(patch = {}) {
        if (Object.keys(get().places).length >= MAX_PLACES) return null;
        const fields: Partial<Place> = { ...patch };
        if (fields.location) fields.location = canonicalLocationOrNull(fields.location);
        const place = newPlace(fields);
        put(place);
        schedule(place.id);
        recordActivity(() => describePlaceAdded(place, placeMapContext(place.id)));
        return place.id;
      },

      updatePlace(id, patch) {
        const change = core.update(id, patch, (patched) => {
          const next = { ...patched };
          if (patch.location) next.location = canonicalLocationOrNull(patch.location);
          // A patch key set to undefined removes that field ({icon: undefined} drops the own icon).
          for (const [key, value] of Object.entries(patch)) {
            if (value === undefined) delete (next as unknown as Record<string, unknown>)[key];
          }
          return next;
        });
        if (change) recordActivity(() => describePlaceChange(change.old, change.next, placeMapContext(id)));
      },

      deletePlace(id) {
        const old = getOwn(get().places, id);
        if (!old) return;
        drop(id);
        recordActivity(() => describePlaceDeleted(old));
      },

      restorePlace(id, place) {
        if (place === null) {
          if (getOwn(get().places, id)) drop(id);
          return;
        }
        put(place);
        schedule(place.id);
      },

      restoreLocation(id, location) {
        const old = getOwn(get().places, id);
        if (!old) return;
        put({ ...old, location, updatedAt: Date.now() });
        schedule(id);
      },

      importRecords: core.importRecords,
      flush: core.flush,
    };
  });
}

export const placesStore = createPlacesStore();
export const usePlaces = selectorHook(placesStore);

/** Hands the places' load, flush and activity names to the page, and the places to the maps. */
export function installPlacesStore(): () => void {
  const uninstallers = [
    registerStartupLoad('places', placesStore),
    registerDataStore('places', { flush: () => placesStore.getState().flush() }),
    setActivityNameResolver('place', (id) => {
      const place = getOwn(placesStore.getState().places, id);
      return place ? placeDisplayName(place) : undefined;
    }),
    // The maps reach the places through this seam: their place commands and undo.
    setMapPlaces({
      all: () => placesStore.getState().places,
      get: (id) => getOwn(placesStore.getState().places, id) ?? null,
      create: (patch) => placesStore.getState().createPlace(patch),
      update: (id, patch) => placesStore.getState().updatePlace(id, patch),
      remove: (id) => placesStore.getState().deletePlace(id),
      restore: (id, place) => placesStore.getState().restorePlace(id, place),
      restoreLocation: (id, location) => placesStore.getState().restoreLocation(id, location),
      subscribe: (listener) => placesStore.subscribe(listener),
    }),
  ];
  return () => uninstallers.forEach((uninstall) => uninstall());
}
