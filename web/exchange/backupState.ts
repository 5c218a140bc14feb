// Whether the data changed since the last full backup: two times kept in the
// page's local storage, shared by every page of the origin. Reading fails
// soft (nothing pending), writing is skipped when storage refuses it.
import { useSyncExternalStore } from 'react';

export const LAST_CHANGE_KEY = 'quovrant:lastChangeAt';
export const LAST_BACKUP_KEY = 'quovrant:lastBackupAt';

type Listener = () => void;

const listeners = new Set<Listener>();

function storage(): Storage | null {
  try {
    return typeof localStorage === 'undefined' ? null : localStorage;
  } catch {
    return null;
  }
}

/** The time a key holds; 0 when it is missing, no finite number or unreadable. */
function readTime(key: string): number {
  try {
    const text = storage()?.getItem(key);
    if (text === null || text === undefined || text.trim() === '') return 0;
    const value = Number(text);
    return Number.isFinite(value) ? value : 0;
  } catch {
    return 0;
  }
}

function writeTime(key: string, time: number): void {
  try {
    storage()?.setItem(key, String(time));
  } catch {
    // A full or refused storage records nothing; the reminder is no reason to bother the user.
  }
}

function tell(): void {
  for (const listener of [...listeners]) listener();
}

/** Records a change: at least a millisecond after the last backup, whatever the clock says. */
export function markChanged(now: number = Date.now()): void {
  writeTime(LAST_CHANGE_KEY, Math.max(now, readTime(LAST_BACKUP_KEY) + 1));
  tell();
}

/** Records a saved full backup started at `time`. */
export function markBackedUp(time: number = Date.now()): void {
  writeTime(LAST_BACKUP_KEY, time);
  tell();
}

/** Whether a change is newer than the last full backup, read afresh. */
export function needsBackup(): boolean {
  return readTime(LAST_CHANGE_KEY) > readTime(LAST_BACKUP_KEY);
}

/** Calls `listener` after each mark of this page and each change of the two keys by another page. */
export function subscribeBackup(listener: Listener): () => void {
  listeners.add(listener);
  const onStorage = (event: StorageEvent) => {
    if (event.key === LAST_CHANGE_KEY || event.key === LAST_BACKUP_KEY) listener();
  };
  const target = typeof window === 'undefined' ? null : window;
  target?.addEventListener('storage', onStorage);
  return () => {
    listeners.delete(listener);
    target?.removeEventListener('storage', onStorage);
  };
}

/** `needsBackup`, re-read whenever `subscribeBackup` reports. */
export function useNeedsBackup(): boolean {
  return useSyncExternalStore(subscribeBackup, needsBackup, () => false);
}
