// Every map of every case: kept in memory, saved 500 ms after a change under
// map:<id>, with one undo history per map. A step of a map's history can also
// carry registry places and place locations, so that the place commands undo
// the map and the places together.
import { createStore, type StoreApi } from 'zustand/vanilla';
import { useStore } from 'zustand';
import { describeMapChange } from '../model/activityDocuments';
import { setPlaceMapResolver } from '../model/activityLog';
import { activityNameResolvers, setActivityNameResolver } from '../model/activityNames';
import { recordActivity, sealActivity } from '../model/activityRecording';
import type { MapViewport } from '../model/boardRecords';
import { registerDataStore } from '../model/dataStores';
import { dbDeleteMap, dbLoadMaps, dbPutMap } from '../model/persistence';
import { newMap } from '../model/recordFactories';
import { getOwn } from '../model/recordHelpers';
import type { MapDocument, Place, PlaceLocation } from '../model/registryRecords';
import { saveFailureText } from '../model/saveFailureText';
import { createDebouncedSaveQueue } from '../model/saveQueue';
import { registerStartupLoad } from '../model/startup';
import { createUndoHistory, type UndoHistory } from '../model/undoHistory';
import { workspaceStore } from '../model/workspaceStore';
import { createHeldRecords } from '../model/heldParts';
import { caseDocumentIds, createDocumentHistories, mergeById } from '../model/documentStoreKit';
import { enteringMaps } from './mapEntry';
import { registeredMapPlaces, type MapPlaces } from './mapPlaces';

/** One step of a map's history: the map as it was, with the places and locations the step is about. */
export interface MapSnapshot {
  map: MapDocument;
  places: Record<string, Place | null>;
  locations: Record<string, PlaceLocation | null>;
}

export interface ChangeMapOptions {
  /** Push an undo step first (default true). */
  record?: boolean;
  /** Places the change is about to create or delete. */
  places?: readonly string[];
  /** Places whose location the change is about to set. */
  locations?: readonly string[];
}

export interface MapsState {
  ready: boolean;
  maps: Record<string, MapDocument>;
  /** Bumped on every change of any map's undo history. */
  historyVersion: number;
  init(): Promise<void>;
  createMap(caseId: string, name?: string): string;
  renameMap(mapId: string, name: string): void;
  deleteMap(mapId: string): Promise<void>;
  removeCaseMaps(caseId: string): Promise<void>;
  changeMap(mapId: string, change: (map: MapDocument) => MapDocument, options?: ChangeMapOptions): void;
  beginGesture(mapId: string, options?: Pick<ChangeMapOptions, 'places' | 'locations'>): void;
  /** Not an undo step and no change of `updatedAt`. */
  setMapView(mapId: string, view: MapViewport): void;
  undo(mapId: string): void;
  redo(mapId: string): void;
  canUndo(mapId: string): boolean;
  canRedo(mapId: string): boolean;
  /** Rewrites the map of every step of every history (a rename carried into mentions). */
  rewriteHistories(rewrite: (map: MapDocument) => MapDocument): void;
  /** Maps already written to the database (an archive's) join the store; nothing is scheduled. */
  importMaps(maps: readonly MapDocument[]): void;
  flush(): Promise<void>;
}

export type MapsStore = StoreApi<MapsState>;

export interface MapsPersistence {
  load(): Promise<MapDocument[]>;
  put(map: MapDocument): Promise<void>;
  remove(id: string): Promise<void>;
}

export const mapsDatabase: MapsPersistence = { load: dbLoadMaps, put: dbPutMap, remove: dbDeleteMap };

function reportSaveError(error: unknown): void {
  workspaceStore.getState().toast('error', saveFailureText(error));
}

const KEY = 'map:';

function withoutMaps(maps: Record<string, MapDocument>, ids: readonly string[]): Record<string, MapDocument> {
  const copy = { ...maps };
  for (const id of ids) delete copy[id];
  return copy;
}

export function createMapsStore(
  persistence: MapsPersistence = mapsDatabase,
  places: MapPlaces = registeredMapPlaces,
  reportError: (error: unknown) => void = reportSaveError,
): MapsStore {
  // What the reader could not read of each map, written back with it.
  const held = createHeldRecords();
  const histories = createDocumentHistories<UndoHistory<MapSnapshot>>(() => createUndoHistory<MapSnapshot>(), held);
  const historyOf = histories.historyOf;

  return createStore<MapsState>()((set, get) => {
    const queue = createDebouncedSaveQueue(
      async (key) => {
        const map = getOwn(get().maps, key.slice(KEY.length));
        if (map) await persistence.put(held.restore(map));
      },
      undefined,
      (_key, error) => reportError(error),
    );
    const mapOf = (mapId: string) => getOwn(get().maps, mapId);
    const commit = (map: MapDocument) => {
      set((s) => ({ maps: { ...s.maps, [map.id]: map } }));
      queue.schedule(KEY + map.id);
    };
    const bump = () => set((s) => ({ historyVersion: s.historyVersion + 1 }));

    const capture = (map: MapDocument, placeIds: readonly string[], locationIds: readonly string[]): MapSnapshot => {
      const snapshot: MapSnapshot = { map, places: {}, locations: {} };
      for (const id of placeIds) snapshot.places[id] = places.get(id);
      for (const id of locationIds) snapshot.locations[id] = places.get(id)?.location ?? null;
      return snapshot;
    };

    const restore = (mapId: string, direction: 'undo' | 'redo') => {
      const current = mapOf(mapId);
      const history = histories.get(mapId);
      if (!current || !history) return;
      const coming = direction === 'undo' ? history.peekUndo() : history.peekRedo();
      if (!coming) return;
      // Redo must bring back exactly what undo replaces: the same places and locations.
      const captured = capture(current, Object.keys(coming.places), Object.keys(coming.locations));
      const step = direction === 'undo' ? history.undo(captured) : history.redo(captured);
      if (!step) return;
      const restored: MapDocument = {
        ...current,
        shapes: step.map.shapes,
        basemap: step.map.basemap,
        style: step.map.style,
        updatedAt: Date.now(),
      };
      if (step.map.placeIds === undefined) delete restored.placeIds;
      else restored.placeIds = step.map.placeIds;
      commit(restored);
      for (const [id, place] of Object.entries(step.places)) places.restore(id, place);
      for (const [id, location] of Object.entries(step.locations)) places.restoreLocation(id, location);
      bump();
    };

    return {
      ready: false,
      maps: {},
      historyVersion: 0,

      async init() {
        const loaded = enteringMaps(await persistence.load(), 'baza danych', held);
        set((s) => {
          const maps: Record<string, MapDocument> = {};
          for (const map of loaded) maps[map.id] = map;
          // A map made before the load finished wins over a stored one.
          return { ready: true, maps: { ...maps, ...s.maps } };
        });
      },

      createMap(caseId, name) {
        const map = newMap(caseId, name);
        commit(map);
        return map.id;
      },

      renameMap(mapId, name) {
        const map = mapOf(mapId);
        if (map) commit({ ...map, name, updatedAt: Date.now() });
      },

      async deleteMap(mapId) {
        if (!mapOf(mapId)) return;
        // No queued write of the map may land after its delete.
        await queue.flush();
        histories.forget([mapId]);
        set((s) => ({ maps: withoutMaps(s.maps, [mapId]), historyVersion: s.historyVersion + 1 }));
        try {
          await persistence.remove(mapId);
        } catch (error) {
          reportError(error);
        }
      },

      async removeCaseMaps(caseId) {
        const ids = caseDocumentIds(get().maps, caseId);
        if (ids.length === 0) return;
        histories.forget(ids);
        set((s) => ({ maps: withoutMaps(s.maps, ids), historyVersion: s.historyVersion + 1 }));
        // A save still pending for a removed map finds no map and writes nothing.
        await queue.flush();
      },

      changeMap(mapId, change, { record = true, places: placeIds = [], locations = [] } = {}) {
        const before = mapOf(mapId);
        if (!before) return;
        const after = change(before);
        if (record) {
          historyOf(mapId).push(capture(before, placeIds, locations));
          bump();
        }
        if (after !== before) commit(after);
        recordActivity(() => describeMapChange(before, after, activityNameResolvers));
      },

      beginGesture(mapId, { places: placeIds = [], locations = [] } = {}) {
        const map = mapOf(mapId);
        if (!map) return;
        sealActivity();
        historyOf(mapId).push(capture(map, placeIds, locations));
        bump();
      },

      setMapView(mapId, view) {
        const map = mapOf(mapId);
        if (map) commit({ ...map, view });
      },

      undo: (mapId) => restore(mapId, 'undo'),
      redo: (mapId) => restore(mapId, 'redo'),
      canUndo: (mapId) => mapOf(mapId) !== undefined && histories.get(mapId)?.canUndo() === true,
      canRedo: (mapId) => mapOf(mapId) !== undefined && histories.get(mapId)?.canRedo() === true,

      rewriteHistories(rewrite) {
        for (const history of histories.all()) {
          history.mapAll((snapshot) => {
            const map = rewrite(snapshot.map);
            return map === snapshot.map ? snapshot : { ...snapshot, map };
          });
        }
      },

      importMaps(maps) {
        set((s) => ({ maps: mergeById(s.maps, maps) }));
      },

      flush: () => queue.flush(),
    };
  });
}

export const mapsStore = createMapsStore();

/** Selector hook; also carries the store's getState, setState and subscribe. */
export const useMaps = Object.assign(
  function useMaps<T>(selector: (state: MapsState) => T): T {
    return useStore(mapsStore, selector);
  },
  { getState: mapsStore.getState, setState: mapsStore.setState, subscribe: mapsStore.subscribe },
);

/** Hands the maps' load, flush and activity names to the page. */
export function installMapsStore(): () => void {
  const uninstallers = [
    registerStartupLoad('maps', mapsStore),
    registerDataStore('maps', { flush: () => mapsStore.getState().flush() }),
    setActivityNameResolver('map', (id) => getOwn(mapsStore.getState().maps, id)?.name),
    // The activity texts of places name the first map that lists the place.
    setPlaceMapResolver((placeId) => {
      for (const map of Object.values(mapsStore.getState().maps)) {
        if (map.placeIds?.includes(placeId)) return { mapId: map.id, mapName: map.name, caseId: map.caseId };
      }
      return null;
    }),
  ];
  return () => uninstallers.forEach((uninstall) => uninstall());
}
