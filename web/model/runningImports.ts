// Imports on their way in: recordings, photos and archives whose records,
// files and cards are not all stored yet. Closing the window and switching
// the root folder wait for them before the last saves; when the user gives
// them up instead, each one is stopped and takes back what it stored of the
// item in hand, so that nothing is left half made.
import { createStore } from 'zustand/vanilla';
import { useStore } from 'zustand';

interface Run {
  readonly done: Promise<void>;
  readonly controller: AbortController;
}

const runs = new Set<Run>();
const countStore = createStore<{ count: number }>(() => ({ count: 0 }));
const changed = () => countStore.setState({ count: runs.size });

/**
 * Runs an import and keeps it among the running ones until it settles. The
 * signal is aborted when the window closes without waiting for it: the
 * import then stops at its next step and leaves each item either stored
 * whole or not at all.
 */
export function runImport<T>(work: (signal: AbortSignal) => Promise<T>): Promise<T> {
  const controller = new AbortController();
  let result: Promise<T>;
  try {
    result = work(controller.signal);
  } catch (failure) {
    result = Promise.reject(failure);
  }
  // Ended before the caller hears of the result, so that the caller finds it ended.
  const ended = () => {
    runs.delete(run);
    changed();
  };
  const run: Run = { controller, done: result.then(ended, ended) };
  runs.add(run);
  changed();
  return result;
}

/** The number of imports still running. */
export function importsRunning(): number {
  return runs.size;
}

/** Whether any import is running, as a value a view re-renders on. */
export function useImportsRunning(): boolean {
  return useStore(countStore, (state) => state.count > 0);
}

/**
 * Waits until no import runs (those started meanwhile included) or the time
 * is up; true when none runs.
 */
export async function waitForImports(timeoutMs: number): Promise<boolean> {
  const deadline = Date.now() + timeoutMs;
  while (runs.size > 0) {
    const left = deadline - Date.now();
    if (left <= 0) return false;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const timeUp = new Promise<void>((done) => {
      timer = setTimeout(done, left);
    });
    await Promise.race([Promise.all([...runs].map((run) => run.done)), timeUp]);
    clearTimeout(timer);
  }
  return true;
}

/**
 * Stops every running import and waits, at most `timeoutMs`, until each has
 * taken back what it had only half stored; true when all have ended.
 */
export function abandonImports(timeoutMs: number): Promise<boolean> {
  for (const run of runs) run.controller.abort();
  return waitForImports(timeoutMs);
}
