// Registration of the page's other data stores (persons, places, maps, ...),
// so that deletions and page-wide flushes can drain their save queues without
// this module knowing them. A store that is not registered is not flushed.

export type DataStoreName =
  | 'persons'
  | 'places'
  | 'events'
  | 'links'
  | 'maps'
  | 'bts'
  | 'timelines';

export interface FlushableStore {
  flush(): Promise<void>;
}

const stores = new Map<DataStoreName, FlushableStore>();

export function registerDataStore(name: DataStoreName, store: FlushableStore): () => void {
  stores.set(name, store);
  return () => {
    if (stores.get(name) === store) stores.delete(name);
  };
}

/** Flushes the named registered stores (all of them when no names are given) in parallel. */
export async function flushDataStores(names?: readonly DataStoreName[]): Promise<void> {
  const chosen = names ? names.map((name) => stores.get(name)) : [...stores.values()];
  await Promise.allSettled(chosen.map((store) => store?.flush()));
}
