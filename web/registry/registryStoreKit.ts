// Pieces shared by the registry stores.
import { useStore } from 'zustand';
import type { StoreApi } from 'zustand/vanilla';
import { mergeById } from '../model/documentStoreKit';
import { getOwn } from '../model/recordHelpers';
import { createDebouncedSaveQueue } from '../model/saveQueue';

/** Records keyed by id. */
export function byId<T extends { id: string }>(records: readonly T[]): Record<string, T> {
  const out: Record<string, T> = {};
  for (const record of records) out[record.id] = record;
  return out;
}

/** Loaded records overlaid with those already in the store: a record made before the load wins. */
export function overlayLoaded<T extends { id: string }>(
  loaded: readonly T[],
  current: Readonly<Record<string, T>>,
): Record<string, T> {
  return { ...byId(loaded), ...current };
}

export function withoutKey<T>(records: Readonly<Record<string, T>>, key: string): Record<string, T> {
  const copy = { ...records };
  delete copy[key];
  return copy;
}

/** The id part of a save key kind:<id>. */
export function idOfKey(key: string): string {
  return key.slice(key.indexOf(':') + 1);
}

/** A selector hook that also carries the store's getState, setState and subscribe. */
export function selectorHook<S>(store: StoreApi<S>) {
  return Object.assign(
    function useSelected<T>(selector: (state: S) => T): T {
      return useStore(store, selector);
    },
    { getState: store.getState, setState: store.setState, subscribe: store.subscribe },
  );
}

/** The table a registry store reads at start-up and writes one record at a time. */
export interface RecordPersistence<T> {
  load(): Promise<T[]>;
  put(record: T): Promise<void>;
  remove(id: string): Promise<void>;
}

export interface RecordSaveQueue {
  /** Saves the record with this id under the key kind:<id>. */
  schedule(id: string): void;
  flush(): Promise<void>;
}

/**
 * The save queue of a registry store. A save writes the record as it is when the save runs;
 * one gone by then is not written. A failed write goes to `reportError`.
 */
export function createRecordSaveQueue<T>(
  kind: string,
  records: () => Readonly<Record<string, T>>,
  persistence: Pick<RecordPersistence<T>, 'put'>,
  reportError: (error: unknown) => void,
): RecordSaveQueue {
  const queue = createDebouncedSaveQueue(
    async (key) => {
      const record = getOwn(records(), idOfKey(key));
      if (record) await persistence.put(record);
    },
    undefined,
    (_key, error) => reportError(error),
  );
  return {
    schedule: (id) => queue.schedule(`${kind}:${id}`),
    flush: () => queue.flush(),
  };
}

/** What every registry store holds: its records under one key, and whether they have loaded. */
export type RecordStoreState<K extends string, T> = { ready: boolean } & { [P in K]: Record<string, T> };

export interface RecordStoreCore<T> extends RecordSaveQueue {
  /** Loads the table; a record made before the load wins. Sets `ready`. */
  init(): Promise<void>;
  /** Puts the record in the store, under its id. */
  put(record: T): void;
  /** Records already written to the database (an archive's) join the store; nothing is scheduled. */
  importRecords(records: readonly T[]): void;
  /**
   * Patches the record with this id, keeping the id and stamping the time of
   * change, passes it through `shape`, puts it in the store and schedules its
   * save; undefined, and nothing done, when there is no such record.
   */
  update(id: string, patch: Partial<T>, shape?: (next: T) => T): { old: T; next: T } | undefined;
}

/**
 * The loading, saving and patching a registry store builds its actions on; its
 * records are kept under `key` of the state and saved under the keys kind:<id>.
 */
export function createRecordStoreCore<K extends string, T extends { id: string; updatedAt: number }, S extends RecordStoreState<K, T>>(
  kind: string,
  key: K,
  set: (update: (state: S) => Partial<S>) => void,
  get: () => S,
  persistence: RecordPersistence<T>,
  reportError: (error: unknown) => void,
): RecordStoreCore<T> {
  const queue = createRecordSaveQueue(kind, () => get()[key], persistence, reportError);
  // A state part under the generic key; TypeScript widens a computed key to a string index.
  const withRecords = (records: Record<string, T>, ready?: true) =>
    (ready ? { ready, [key]: records } : { [key]: records }) as unknown as Partial<S>;
  const put = (record: T) => set((s) => withRecords({ ...s[key], [record.id]: record }));

  return {
    schedule: queue.schedule,
    flush: () => queue.flush(),

    async init() {
      const loaded = await persistence.load();
      set((s) => withRecords(overlayLoaded(loaded, s[key]), true));
    },

    put,

    importRecords(records) {
      set((s) => withRecords(mergeById(s[key], records)));
    },

    update(id, patch, shape = (next) => next) {
      const old = getOwn(get()[key], id);
      if (!old) return undefined;
      const next = shape({ ...old, ...patch, id: old.id, updatedAt: Date.now() });
      put(next);
      queue.schedule(id);
      return { old, next };
    },
  };
}
