// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { storageBackendStore, type DesktopApi } from '../model/storageBackendStore';
import { markBackedUp, markChanged } from './backupState';
import { installBackupUnloadGuard } from './backupUnloadGuard';

let uninstall: () => void = () => undefined;

beforeEach(() => {
  localStorage.clear();
  storageBackendStore.setState({ api: null });
});
afterEach(() => {
  uninstall();
  vi.restoreAllMocks();
});

/** The "beforeunload" handlers added to the window and not removed since. */
function watchHandlers() {
  const live = new Set<EventListenerOrEventListenerObject>();
  vi.spyOn(window, 'addEventListener').mockImplementation(function (this: Window, type: string, listener: EventListenerOrEventListenerObject | null) {
    if (type === 'beforeunload' && listener) live.add(listener);
  } as typeof window.addEventListener);
  vi.spyOn(window, 'removeEventListener').mockImplementation(function (this: Window, type: string, listener: EventListenerOrEventListenerObject | null) {
    if (type === 'beforeunload' && listener) live.delete(listener);
  } as typeof window.removeEventListener);
  return live;
}

/** A leave-page event as a browser hands it over: cancelled by preventDefault and an empty return value. */
function leave(handlers: Set<EventListenerOrEventListenerObject>) {
  const event = { defaultPrevented: false, returnValue: undefined as unknown, preventDefault() { this.defaultPrevented = true; } };
  for (const handler of handlers) (handler as (event: unknown) => void)(event);
  return event;
}

describe('installBackupUnloadGuard', () => {
  it('holds leaving the page only while a backup is due in a browser', () => {
    const handlers = watchHandlers();
    uninstall = installBackupUnloadGuard();
    expect(handlers.size).toBe(0);
    markChanged(100);
    expect(handlers.size).toBe(1);
    const event = leave(handlers);
    expect(event.defaultPrevented).toBe(true);
    expect(event.returnValue).toBe('');
    markBackedUp(100);
    expect(handlers.size).toBe(0);
  });

  it('is never installed with a desktop host, and goes when one appears', () => {
    const handlers = watchHandlers();
    uninstall = installBackupUnloadGuard();
    markChanged(100);
    expect(handlers.size).toBe(1);
    storageBackendStore.setState({ api: {} as DesktopApi });
    expect(handlers.size).toBe(0);
    markChanged(200);
    expect(handlers.size).toBe(0);
  });

  it('removes its handler when uninstalled', () => {
    const handlers = watchHandlers();
    uninstall = installBackupUnloadGuard();
    markChanged(100);
    uninstall();
    expect(handlers.size).toBe(0);
    markChanged(300);
    expect(handlers.size).toBe(0);
  });
});
