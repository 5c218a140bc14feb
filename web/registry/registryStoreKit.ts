// Pieces shared by the registry stores.
import { useStore } from 'zustand';
import type { StoreApi } from 'zustand/vanilla';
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
