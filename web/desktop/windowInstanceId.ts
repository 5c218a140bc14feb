import { newId } from '../model/recordHelpers';

export const INSTANCE_KEY = 'quovrant.instance';

/**
 * This window's id: kept in the window's session storage, so it survives a
 * reload of the same window and differs in every other window. Without
 * usable session storage every call makes a fresh id.
 */
export function windowInstanceId(): string {
  try {
    const storage = window.sessionStorage;
    const kept = storage.getItem(INSTANCE_KEY);
    if (kept) return kept;
    const id = newId();
    storage.setItem(INSTANCE_KEY, id);
    return id;
  } catch {
    return newId();
  }
}
