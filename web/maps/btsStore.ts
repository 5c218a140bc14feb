// The cell-tower stations: one list for every case and map, stored whole as
// the settings record "bts", with an undo history of its own that only the
// station editor uses.
import { createStore, type StoreApi } from 'zustand/vanilla';
import { useStore } from 'zustand';
import { describeBtsAdded, describeBtsChange, describeBtsDeleted } from '../model/activityRecords';
import { recordActivity, sealActivity } from '../model/activityRecording';
import type { Point } from '../model/boardRecords';
import { registerDataStore } from '../model/dataStores';
import { MAX_BTS_STATIONS } from '../model/limits';
import { dbGetSetting, dbPutSetting } from '../model/persistence';
import { newBtsStation } from '../model/recordFactories';
import { SETTINGS_KEYS, type BtsStation } from '../model/registryRecords';
import { saveFailureText } from '../model/saveFailureText';
import { createDebouncedSaveQueue } from '../model/saveQueue';
import { registerStartupLoad } from '../model/startup';
import { createUndoHistory } from '../model/undoHistory';
import { workspaceStore } from '../model/workspaceStore';
import { clampBtsRadius, sanitizeBtsStations } from './btsStations';

export interface BtsState {
  ready: boolean;
  stations: BtsStation[];
  /** Bumped on every change of the undo history. */
  historyVersion: number;
  init(): Promise<void>;
  /** Null, adding nothing, once 500 stations exist. */
  addStation(center: Point, fields?: { name?: string; radius?: number; color?: string }): string | null;
  updateStation(id: string, patch: Partial<Omit<BtsStation, 'id'>>, options?: { record?: boolean }): void;
  removeStation(id: string): void;
  /** Before a drag whose steps are not recorded. */
  beginGesture(): void;
  undo(): void;
  redo(): void;
  canUndo(): boolean;
  canRedo(): boolean;
  clearHistory(): void;
  /** Stations already written to the database (an archive's) join the store; nothing is scheduled. */
  importStations(stations: readonly BtsStation[]): void;
  flush(): Promise<void>;
}

export type BtsStore = StoreApi<BtsState>;

export interface BtsPersistence {
  load(): Promise<unknown>;
  save(stations: BtsStation[]): Promise<void>;
}

export const btsDatabase: BtsPersistence = {
  load: () => dbGetSetting(SETTINGS_KEYS.bts),
  save: (stations) => dbPutSetting(SETTINGS_KEYS.bts, stations),
};

function reportSaveError(error: unknown): void {
  workspaceStore.getState().toast('error', saveFailureText(error));
}

// A radius that is no number would make the station unreadable at the next start.
function usableRadius(radius: number | undefined): number | undefined {
  return radius !== undefined && Number.isFinite(radius) ? clampBtsRadius(radius) : undefined;
}

export function createBtsStore(
  persistence: BtsPersistence = btsDatabase,
  reportError: (error: unknown) => void = reportSaveError,
): BtsStore {
  const history = createUndoHistory<BtsStation[]>();
  return createStore<BtsState>()((set, get) => {
    const queue = createDebouncedSaveQueue(
      () => persistence.save(get().stations),
      undefined,
      (_key, error) => reportError(error),
    );
    const bump = () => set((s) => ({ historyVersion: s.historyVersion + 1 }));
    const snapshot = () => {
      history.push(get().stations);
      bump();
    };
    const commit = (stations: BtsStation[]) => {
      set({ stations });
      queue.schedule(SETTINGS_KEYS.bts);
    };
    const restore = (step: (current: BtsStation[]) => BtsStation[] | null) => {
      const stations = step(get().stations);
      if (stations === null) return;
      commit(stations);
      bump();
    };

    return {
      ready: false,
      stations: [],
      historyVersion: 0,

      async init() {
        const loaded = sanitizeBtsStations(await persistence.load());
        set((s) => {
          const inMemory = new Set(s.stations.map((station) => station.id));
          return { ready: true, stations: [...loaded.filter((station) => !inMemory.has(station.id)), ...s.stations] };
        });
      },

      addStation(center, fields = {}) {
        if (get().stations.length >= MAX_BTS_STATIONS) return null;
        snapshot();
        const station = newBtsStation(center, fields.name, usableRadius(fields.radius), fields.color);
        commit([...get().stations, station]);
        recordActivity(() => describeBtsAdded(station));
        return station.id;
      },

      updateStation(id, patch, { record = true } = {}) {
        const old = get().stations.find((station) => station.id === id);
        if (!old) return;
        const next: BtsStation = { ...old, ...patch, id: old.id };
        if (patch.radius !== undefined) next.radius = usableRadius(patch.radius) ?? old.radius;
        if (record) snapshot();
        commit(get().stations.map((station) => (station.id === id ? next : station)));
        recordActivity(() => describeBtsChange(old, next));
      },

      removeStation(id) {
        const old = get().stations.find((station) => station.id === id);
        if (!old) return;
        snapshot();
        recordActivity(() => describeBtsDeleted(old));
        commit(get().stations.filter((station) => station.id !== id));
      },

      beginGesture() {
        sealActivity();
        snapshot();
      },

      undo: () => restore((current) => history.undo(current)),
      redo: () => restore((current) => history.redo(current)),
      canUndo: () => history.canUndo(),
      canRedo: () => history.canRedo(),

      clearHistory() {
        history.clear();
        bump();
      },

      importStations(stations) {
        if (stations.length > 0) set((state) => ({ stations: [...state.stations, ...stations] }));
      },

      flush: () => queue.flush(),
    };
  });
}

export const btsStore = createBtsStore();

export function useBtsStations<T>(selector: (state: BtsState) => T): T {
  return useStore(btsStore, selector);
}

/** Hands the stations' load and flush to the page. */
export function installBtsStore(): () => void {
  const uninstallers = [
    registerStartupLoad('stations', btsStore),
    registerDataStore('bts', { flush: () => btsStore.getState().flush() }),
  ];
  return () => uninstallers.forEach((uninstall) => uninstall());
}
