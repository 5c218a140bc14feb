// Pieces shared by the registry stores.
import { useStore } from 'zustand';
import type { StoreApi } from 'zustand/vanilla';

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
