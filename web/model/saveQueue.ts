// Keyed write-behind queue: each key is saved once, `delayMs` after its last
// change. The save reads the store's current value when it runs, so a burst of
// changes becomes one write of the latest value. A change that only needs to
// reach the database eventually (where a board is looked at) may wait for a
// longer rest instead; it never holds back a save already due sooner.

export const SAVE_DELAY_MS = 500;

export interface DebouncedSaveQueue {
  /** (Re)starts the key's timer. */
  schedule(key: string): void;
  /**
   * (Re)starts the key's timer with `restMs`, unless a save of the key
   * scheduled by `schedule` is pending: that one is kept and writes the latest
   * value anyway.
   */
  scheduleAtRest(key: string, restMs: number): void;
  /** Starts every pending save at once and waits for every save in flight. Never fails. */
  flush(): Promise<void>;
}

export function createDebouncedSaveQueue(
  save: (key: string) => Promise<void>,
  delayMs: number = SAVE_DELAY_MS,
  onError?: (key: string, error: unknown) => void,
): DebouncedSaveQueue {
  // Insertion order is the order keys were first scheduled.
  const pending = new Map<string, { timer: ReturnType<typeof setTimeout>; atRest: boolean }>();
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

  const start = (key: string, wait: number, atRest: boolean): void => {
    const entry = pending.get(key);
    if (entry !== undefined) clearTimeout(entry.timer);
    // Setting an existing key keeps its place: the order it was first scheduled.
    pending.set(key, { timer: setTimeout(() => fire(key), wait), atRest });
  };

  return {
    schedule(key) {
      start(key, delayMs, false);
    },
    scheduleAtRest(key, restMs) {
      if (pending.get(key)?.atRest === false) return;
      start(key, restMs, true);
    },
    async flush() {
      for (const [key, { timer }] of [...pending]) {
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
