// Registration of the page's other data stores (persons, places, maps, ...),
// so that deletions and page-wide flushes can drain their save queues without
// this module knowing them. A store that is not registered is not flushed.

import { createSlotFamily } from './slot';

const DATA_STORE_NAMES = ['persons', 'places', 'events', 'links', 'maps', 'bts', 'timelines'] as const;

export type DataStoreName = (typeof DATA_STORE_NAMES)[number];

export interface FlushableStore {
  flush(): Promise<void>;
}

const stores = createSlotFamily<DataStoreName, FlushableStore>('registerDataStore', DATA_STORE_NAMES);

export function registerDataStore(name: DataStoreName, store: FlushableStore): () => void {
  return stores[name].fill(store);
}

/** Flushes the named registered stores (all of them when no names are given) in parallel. */
export async function flushDataStores(names?: readonly DataStoreName[]): Promise<void> {
  const chosen = (names ?? DATA_STORE_NAMES).map((name) => stores[name].get());
  await Promise.allSettled(chosen.map((store) => store?.flush()));
}
