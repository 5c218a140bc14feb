import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { LAST_BACKUP_KEY, LAST_CHANGE_KEY, markBackedUp, markChanged, needsBackup, subscribeBackup } from './backupState';

/** A storage over a map, which can refuse reads or writes. */
class FakeStorage {
  readonly values = new Map<string, string>();
  failReads = false;
  failWrites = false;
  getItem(key: string): string | null {
    if (this.failReads) throw new Error('SecurityError');
    return this.values.get(key) ?? null;
  }
  setItem(key: string, value: string): void {
    if (this.failWrites) throw new Error('QuotaExceededError');
    this.values.set(key, value);
  }
}

let store: FakeStorage;
let page: EventTarget;

beforeEach(() => {
  store = new FakeStorage();
  page = new EventTarget();
  vi.stubGlobal('localStorage', store);
  vi.stubGlobal('window', page);
});

afterEach(() => {
  vi.unstubAllGlobals();
});

const storageEvent = (key: string | null) => Object.assign(new Event('storage'), { key });

describe('the backup times', () => {
  it('has nothing pending in a fresh profile', () => {
    expect(needsBackup()).toBe(false);
  });

  it('marks a change at least a millisecond after the last backup, whatever the clock says', () => {
    store.values.set(LAST_BACKUP_KEY, '5000');
    markChanged(3000);
    expect(store.values.get(LAST_CHANGE_KEY)).toBe('5001');
    expect(needsBackup()).toBe(true);
    markChanged(9000);
    expect(store.values.get(LAST_CHANGE_KEY)).toBe('9000');
  });

  it('clears the reminder with a backup started after the last change, not with one started before it', () => {
    markChanged(1000);
    markBackedUp(900);
    expect(needsBackup()).toBe(true);
    markBackedUp(1000);
    expect(needsBackup()).toBe(false);
  });

  it.each([
    ['abc', 0],
    ['', 0],
    ['Infinity', 0],
    ['NaN', 0],
    ['12.5', 12.5],
    [' 7 ', 7],
  ])('reads %j as %d', (text, time) => {
    store.values.set(LAST_BACKUP_KEY, text);
    markChanged(0);
    expect(store.values.get(LAST_CHANGE_KEY)).toBe(String(Math.max(0, time + 1)));
  });

  it('leaves nothing pending when storage cannot be read', () => {
    store.values.set(LAST_CHANGE_KEY, '10');
    store.failReads = true;
    expect(needsBackup()).toBe(false);
  });

  it('changes nothing and raises nothing when storage cannot be written', () => {
    store.failWrites = true;
    expect(() => markChanged(10)).not.toThrow();
    expect(() => markBackedUp(20)).not.toThrow();
    expect(store.values.size).toBe(0);
    expect(needsBackup()).toBe(false);
  });

  it('tells listeners of marks and of another page changing either key, not of other keys, until unsubscribed', () => {
    const listener = vi.fn();
    const stop = subscribeBackup(listener);
    markChanged(1);
    markBackedUp(2);
    page.dispatchEvent(storageEvent(LAST_CHANGE_KEY));
    page.dispatchEvent(storageEvent(LAST_BACKUP_KEY));
    page.dispatchEvent(storageEvent('quovrant:theme'));
    page.dispatchEvent(storageEvent(null));
    expect(listener).toHaveBeenCalledTimes(4);
    stop();
    markChanged(3);
    page.dispatchEvent(storageEvent(LAST_CHANGE_KEY));
    expect(listener).toHaveBeenCalledTimes(4);
  });
});
