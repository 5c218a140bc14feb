// Keyed write-behind queue: each key is saved once, `delayMs` after its last
// change. The save reads the store's current value when it runs, so a burst of
// changes becomes one write of the latest value.

export const SAVE_DELAY_MS = 500;

export interface DebouncedSaveQueue {
  /** (Re)starts the key's timer. */
  schedule(key: string): void;
  /** Starts every pending save at once and waits for every save in flight. Never fails. */
  flush(): Promise<void>;
}

export function createDebouncedSaveQueue(
  save: (key: string) => Promise<void>,
  delayMs: number = SAVE_DELAY_MS,
  onError?: (key: string, error: unknown) => void,
): DebouncedSaveQueue {
  // Insertion order is the order keys were first scheduled.
  const pending = new Map<string, ReturnType<typeof setTimeout>>();
  const inFlight = new Set<Promise<void>>();

  const run = (key: string): void => {
    let saving: Promise<void>;
    try {
      saving = save(key);
    } catch (error) {
      saving = Promise.reject(error);
    }
    const tracked = saving.then(
      () => undefined,
      (error: unknown) => {
        onError?.(key, error);
      },
    );
    const settled = tracked.finally(() => inFlight.delete(settled));
    inFlight.add(settled);
  };

  return {
    schedule(key) {
      const timer = pending.get(key);
      if (timer !== undefined) clearTimeout(timer);
      // Setting an existing key keeps its place: the order it was first scheduled.
      pending.set(key, setTimeout(() => fire(key), delayMs));
    },
    async flush() {
      for (const [key, timer] of [...pending]) {
        clearTimeout(timer);
        pending.delete(key);
        run(key);
      }
      while (inFlight.size > 0) {
        await Promise.allSettled([...inFlight]);
      }
    },
  };

  function fire(key: string): void {
    pending.delete(key);
    run(key);
  }
}
