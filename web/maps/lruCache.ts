// A least-recently-used table: reading with `get` refreshes an entry,
// `has` does not; `set` drops the oldest entries beyond the capacity.

export interface LruCache<K, V> {
  has(key: K): boolean;
  get(key: K): V | undefined;
  set(key: K, value: V): void;
  readonly size: number;
}

export function lruCache<K, V>(capacity: number): LruCache<K, V> {
  // A Map keeps insertion order: the first key is the oldest.
  const entries = new Map<K, V>();
  return {
    has: (key) => entries.has(key),
    get(key) {
      if (!entries.has(key)) return undefined;
      const value = entries.get(key) as V;
      entries.delete(key);
      entries.set(key, value);
      return value;
    },
    set(key, value) {
      entries.delete(key);
      entries.set(key, value);
      while (entries.size > capacity) entries.delete(entries.keys().next().value as K);
    },
    get size() {
      return entries.size;
    },
  };
}
