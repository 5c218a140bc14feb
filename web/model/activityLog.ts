// The activity log: the user-visible list of the latest changes. Rapid changes
// of the same thing merge into one entry; the newest 50 entries persist in the
// settings record `activity-log`.
import { createStore, type StoreApi } from 'zustand/vanilla';
import { useStore } from 'zustand';
import { createDebouncedSaveQueue, type DebouncedSaveQueue } from './saveQueue';
import { dbGetSetting, dbPutSetting } from './persistence';
import { SETTINGS_KEYS } from './registryRecords';
import { cutLabel } from './activityText';
import type { ActivityEntry, ActivityInput, PlaceMapContext } from './activityTypes';
import { installActivityLog } from './activityRecording';
import { describeBoardChange } from './activityDocuments';
import { describeCaseChange } from './activityRecords';
import { activityNameResolvers, setActivityNameResolver } from './activityNames';
import { workspaceStore } from './workspaceStore';
import { getOwn } from './recordHelpers';
import { createSlot } from './slot';

export { recordActivity, withoutActivity, sealActivity } from './activityRecording';

export const MAX_ACTIVITY_ENTRIES = 50;
export const ACTIVITY_SAVE_DELAY_MS = 800;
export const ACTIVITY_MERGE_WINDOW_MS = 5000;
export const ACTIVITY_WEAK_WINDOW_MS = 1000;

export interface ActivityLogState {
  /** Newest first, at most 50. */
  entries: ActivityEntry[];
  add(input: ActivityInput): void;
  /** The next `add` starts a new entry instead of merging into the newest one. */
  seal(): void;
  clear(): void;
  forget(recordId: string): void;
  /** Removes the entry that reported adding the thing with this merge key (a thing made and then taken back). */
  forgetAdded(key: string): void;
  load(stored: unknown): void;
  flush(): Promise<void>;
}

export type ActivityLogStore = StoreApi<ActivityLogState>;

export interface ActivityLogOptions {
  now?: () => number;
  save?: (entries: ActivityEntry[]) => Promise<void>;
  delay?: number;
}

const SAVE_KEY = 'activity-log';

function withoutUndefined<T extends object>(value: T): T {
  return Object.fromEntries(Object.entries(value).filter(([, v]) => v !== undefined)) as T;
}

function toEntry(input: ActivityInput, at: number): ActivityEntry {
  const { weak: _weak, foldInto: _foldInto, addedLabel: _addedLabel, ...rest } = input;
  return withoutUndefined({ ...rest, at, label: cutLabel(rest.label) });
}

function isStoredEntry(value: unknown): value is ActivityEntry {
  if (value === null || typeof value !== 'object' || Array.isArray(value)) return false;
  const v = value as { at?: unknown; label?: unknown };
  return typeof v.at === 'number' && typeof v.label === 'string';
}

/** Keeps what can be shown of a stored log: objects with a numeric `at` and a text `label`, the first 50. */
export function cleanStoredLog(stored: unknown): ActivityEntry[] {
  if (!Array.isArray(stored)) return [];
  return stored.filter(isStoredEntry).slice(0, MAX_ACTIVITY_ENTRIES);
}

export function createActivityLog(options: ActivityLogOptions = {}): ActivityLogStore {
  const now = options.now ?? (() => Date.now());
  let sealed = false;
  let loaded = false;
  let queue: DebouncedSaveQueue | null = null;

  const store = createStore<ActivityLogState>()((set, get) => {
    const save = options.save;
    if (save) {
      queue = createDebouncedSaveQueue(() => save(get().entries), options.delay ?? ACTIVITY_SAVE_DELAY_MS);
    }
    const setEntries = (entries: ActivityEntry[]) => {
      set({ entries });
      queue?.schedule(SAVE_KEY);
    };

    return {
      entries: [],

      add(input) {
        const t = now();
        const entries = get().entries;
        const newest = entries[0] as ActivityEntry | undefined;
        const canMerge = newest !== undefined && !sealed && t - newest.at <= ACTIVITY_MERGE_WINDOW_MS;
        if (
          input.weak &&
          newest !== undefined &&
          input.subject !== undefined &&
          input.subject === newest.subject &&
          t - newest.at < ACTIVITY_WEAK_WINDOW_MS
        ) {
          return;
        }
        const entry = toEntry(input, t);
        sealed = false;
        if (
          canMerge &&
          input.foldInto !== undefined &&
          input.addedLabel !== undefined &&
          newest.added === true &&
          newest.key === input.foldInto
        ) {
          const folded: ActivityEntry = { ...newest, ...entry, key: newest.key, added: true, label: cutLabel(input.addedLabel) };
          setEntries([folded, ...entries.slice(1)]);
          return;
        }
        if (canMerge && entry.key !== undefined && entry.key === newest.key) {
          const merged: ActivityEntry = withoutUndefined({
            ...newest,
            ...entry,
            doc: entry.doc ?? newest.doc,
            target: entry.target ?? newest.target,
          });
          setEntries([merged, ...entries.slice(1)]);
          return;
        }
        setEntries([entry, ...entries].slice(0, MAX_ACTIVITY_ENTRIES));
      },

      seal() {
        sealed = true;
      },

      clear() {
        sealed = false;
        loaded = true;
        setEntries([]);
      },

      forget(recordId) {
        const entries = get().entries;
        const kept = entries.filter((e) => e.subject !== recordId && e.registry?.id !== recordId);
        if (kept.length !== entries.length) setEntries(kept);
      },

      forgetAdded(key) {
        const entries = get().entries;
        const kept = entries.filter((e) => e.added !== true || e.key !== key);
        if (kept.length !== entries.length) setEntries(kept);
      },

      load(stored) {
        if (loaded) return;
        loaded = true;
        const cleaned = cleanStoredLog(stored);
        const current = get().entries;
        if (current.length === 0 && cleaned.length === 0) return;
        set({ entries: [...current, ...cleaned].slice(0, MAX_ACTIVITY_ENTRIES) });
      },

      async flush() {
        await queue?.flush();
      },
    };
  });
  return store;
}

/** The page's activity log, persisted in the settings record `activity-log`. */
export const activityLogStore: ActivityLogStore = createActivityLog({
  save: async (entries) => {
    try {
      await dbPutSetting(SETTINGS_KEYS.activityLog, entries);
    } catch {
      // The log is a convenience: a failed save keeps the entries in memory.
    }
  },
});

/** The stores record through the activity seam; from this install on it feeds this log. */
export function installActivityLogStore(): () => void {
  const uninstallers = [
    installActivityLog(
      {
        add: (input) => activityLogStore.getState().add(input as ActivityInput),
        seal: () => activityLogStore.getState().seal(),
        flush: () => activityLogStore.getState().flush(),
      },
      {
        boardChange: (before, after) => describeBoardChange(before, after, activityNameResolvers) ?? undefined,
        caseChange: (before, after) => describeCaseChange(before, after) ?? undefined,
      },
    ),
    setActivityNameResolver('board', (id) => getOwn(workspaceStore.getState().boards, id)?.name),
  ];
  return () => uninstallers.forEach((uninstall) => uninstall());
}

/** Selector hook; also carries the store's getState, setState and subscribe. */
export const useActivityLog = Object.assign(
  function useActivityLog<T>(selector: (state: ActivityLogState) => T): T {
    return useStore(activityLogStore, selector);
  },
  { getState: activityLogStore.getState, setState: activityLogStore.setState, subscribe: activityLogStore.subscribe },
);

export function addActivity(input: ActivityInput): void {
  activityLogStore.getState().add(input);
}

export function forgetActivity(recordId: string): void {
  activityLogStore.getState().forget(recordId);
}

export function forgetAddedActivity(key: string): void {
  activityLogStore.getState().forgetAdded(key);
}

export function flushActivity(): Promise<void> {
  return activityLogStore.getState().flush();
}

/** Loads the stored log once at start; any failure is ignored. */
export async function loadActivityLog(
  store: ActivityLogStore = activityLogStore,
  read: () => Promise<unknown> = () => dbGetSetting(SETTINGS_KEYS.activityLog),
): Promise<void> {
  try {
    store.getState().load(await read());
  } catch {
    // An unreadable log starts empty.
  }
}

type PlaceMapResolver = (placeId: string) => PlaceMapContext | null;
const placeMapResolver = createSlot<PlaceMapResolver>('setPlaceMapResolver');

/** The maps store registers how to find the first map that lists a place. */
export function setPlaceMapResolver(resolver: PlaceMapResolver | null): () => void {
  return placeMapResolver.set(resolver);
}

export function placeMapContext(placeId: string): PlaceMapContext | null {
  return placeMapResolver.get()?.(placeId) ?? null;
}
