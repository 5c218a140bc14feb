// Locks a closing window could not remove because the folder refused the
// last writes (read-only, full, or gone): the window ended all the same, so
// its lock is no crash's leftover. They are noted in local storage, which
// outlives the window, and the next start on that folder takes such a lock
// back without asking.
import type { FolderLock } from './folderLock';

export const LEFT_LOCKS_KEY = 'quovrant.leftLocks';
/** Only the newest are kept: one per folder is all that is ever needed. */
const MOST_NOTED = 20;

interface LeftLock {
  root: string;
  instance: string;
  host: string;
}

function storage(): Storage | null {
  try {
    return (globalThis.localStorage as Storage | undefined) ?? null;
  } catch {
    return null;
  }
}

function noted(): LeftLock[] {
  try {
    const value: unknown = JSON.parse(storage()?.getItem(LEFT_LOCKS_KEY) ?? '[]');
    if (!Array.isArray(value)) return [];
    return value.filter(
      (entry): entry is LeftLock =>
        typeof entry === 'object' &&
        entry !== null &&
        typeof entry.root === 'string' &&
        typeof entry.instance === 'string' &&
        typeof entry.host === 'string',
    );
  } catch {
    return [];
  }
}

function store(entries: readonly LeftLock[]): void {
  try {
    const target = storage();
    if (entries.length === 0) target?.removeItem(LEFT_LOCKS_KEY);
    else target?.setItem(LEFT_LOCKS_KEY, JSON.stringify(entries.slice(-MOST_NOTED)));
  } catch {
    // Without local storage the next start asks, as after a crash.
  }
}

/** This window ended leaving its lock in `root`. */
export function noteLeftLock(root: string, instance: string, host: string): void {
  store([...noted().filter((entry) => entry.root !== root), { root, instance, host }]);
}

/** Whether `lock`, found in `root`, is one a window of this computer left when it closed. */
export function wasLeftOnClosing(root: string, lock: FolderLock): boolean {
  return noted().some((entry) => entry.root === root && entry.instance === lock.instance && entry.host === lock.host);
}

/** The folder is taken again: what was noted of it is done with. */
export function forgetLeftLock(root: string): void {
  const entries = noted();
  const kept = entries.filter((entry) => entry.root !== root);
  if (kept.length !== entries.length) store(kept);
}
