import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { storageBackendStore } from '../model/storageBackendStore';
import { workspaceStore } from '../model/workspaceStore';
import { createFolderStatusHandler, folderSaveFailedText, RETRY_LABEL } from './folderStatusHandler';
import { FolderGoneError } from './folderGone';
import { createSaveQueue, type SaveQueue } from './folderSaveQueue';

let failure: unknown;
let attempts: number;
let lost: boolean;
let queue: SaveQueue;
let written: number;

const toasts = () => workspaceStore.getState().toasts;
const folderStatus = () => storageBackendStore.getState().folderStatus;

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] });
  workspaceStore.setState({ toasts: [] });
  storageBackendStore.setState({ folderStatus: 'idle' });
  failure = null;
  attempts = 0;
  lost = false;
  written = 0;
  // The handler is made before the queue it retries, as the start-up does.
  const onStatus = createFolderStatusHandler({ retry: () => queue.retry(), isLost: () => lost, written: () => (written += 1) });
  queue = createSaveQueue({
    run: async (keys) => {
      attempts += 1;
      return failure === null ? { failed: [], error: undefined } : { failed: keys, error: failure };
    },
    onStatus,
  });
});

afterEach(() => {
  queue.disable();
  vi.useRealTimers();
});

describe('the folder status shown to the user', () => {
  it('shows the status in the top bar and one toast per run of failures, whose action retries at once', async () => {
    queue.add('a');
    expect(folderStatus()).toBe('busy');
    await vi.advanceTimersByTimeAsync(150);
    expect(folderStatus()).toBe('idle');

    failure = 'Odmowa dostępu (os error 13)';
    queue.add('b');
    await vi.advanceTimersByTimeAsync(150);
    expect(folderStatus()).toBe('error');
    expect(toasts()).toEqual([
      {
        id: expect.any(String),
        kind: 'error',
        text: 'Nie udało się zapisać zmian w folderze quovr: Odmowa dostępu (os error 13)',
        action: { label: RETRY_LABEL, run: expect.any(Function) },
      },
    ]);
    expect(RETRY_LABEL).toBe('Spróbuj ponownie');

    // Two more failing retries: still one toast.
    await vi.advanceTimersByTimeAsync(6000);
    expect(attempts).toBe(4);
    expect(toasts()).toHaveLength(1);

    // "Spróbuj ponownie" does not wait for the next retry; once written, the toast goes.
    failure = null;
    toasts()[0].action!.run();
    await vi.advanceTimersByTimeAsync(0);
    expect(attempts).toBe(5);
    expect(folderStatus()).toBe('idle');
    expect(toasts()).toEqual([]);

    // After a successful write a new failure shows a new toast, its message made readable.
    failure = new Error('Dysk jest pełny');
    queue.add('c');
    await vi.advanceTimersByTimeAsync(150);
    expect(toasts().map((toast) => toast.text)).toEqual(['Nie udało się zapisać zmian w folderze quovr: Dysk jest pełny']);
    // The folder takes writes again by itself: the retry writes and the toast goes.
    failure = null;
    await vi.advanceTimersByTimeAsync(3000);
    expect(folderStatus()).toBe('idle');
    expect(toasts()).toEqual([]);
  });

  it('says a folder that is gone is gone, in place of a write error, until the folder takes the changes again', async () => {
    failure = 'Odmowa dostępu (os error 13)';
    queue.add('a');
    await vi.advanceTimersByTimeAsync(150);
    failure = new FolderGoneError('/media/pendrive/Morvenna');
    await vi.advanceTimersByTimeAsync(3000);
    expect(folderStatus()).toBe('error');
    expect(toasts()).toEqual([
      {
        id: expect.any(String),
        kind: 'error',
        text:
          'Nie ma folderu quovr: /media/pendrive/Morvenna (np. odłączony dysk albo zmieniona nazwa folderu). ' +
          'Zmiany zostają w tym oknie i zostaną zapisane, gdy folder wróci.',
        action: { label: RETRY_LABEL, run: expect.any(Function) },
      },
    ]);
    // Still gone at the next tries: still one toast.
    await vi.advanceTimersByTimeAsync(9000);
    expect(toasts()).toHaveLength(1);
    // Back: "Spróbuj ponownie" writes at once and the message goes.
    failure = null;
    toasts()[0].action!.run();
    await vi.advanceTimersByTimeAsync(0);
    expect(folderStatus()).toBe('idle');
    expect(toasts()).toEqual([]);
  });

  it('while the folder refuses, a toast closed by its retry or by hand is shown again at the next failure, one at a time, with the latest reason', async () => {
    /** What the toast on screen does when its button is clicked: it goes, then its action runs. */
    const clickRetry = () => {
      const [toast] = toasts();
      workspaceStore.getState().dismissToast(toast.id);
      toast.action!.run();
    };
    failure = 'Nie udało się zapisać pliku /dane/a.json: system plików jest tylko do odczytu';
    queue.add('a');
    await vi.advanceTimersByTimeAsync(150);
    expect(toasts()).toHaveLength(1);

    clickRetry();
    expect(toasts()).toEqual([]);
    await vi.advanceTimersByTimeAsync(0);
    expect(toasts().map((toast) => toast.text)).toEqual([folderSaveFailedText(failure)]);
    // Closed by hand, then a new change that cannot be written.
    workspaceStore.getState().dismissToast(toasts()[0].id);
    queue.add('b');
    await vi.advanceTimersByTimeAsync(3000);
    // Failing again and again: still the one toast. Closed, it comes back with the reason of the failure that shows it.
    await vi.advanceTimersByTimeAsync(6000);
    expect(toasts().map((toast) => toast.text)).toEqual([folderSaveFailedText(failure)]);
    workspaceStore.getState().dismissToast(toasts()[0].id);
    failure = 'Nie udało się zapisać pliku /dane/b.json: brak miejsca na dysku';
    await vi.advanceTimersByTimeAsync(3000);
    expect(toasts().map((toast) => toast.text)).toEqual([folderSaveFailedText(failure)]);
    expect(written).toBe(0);

    failure = null;
    await vi.advanceTimersByTimeAsync(3000);
    expect(toasts()).toEqual([]);
    expect(written).toBe(1);
  });

  it('shows nothing once the folder is lost to another window', async () => {
    storageBackendStore.setState({ folderStatus: 'error' });
    lost = true;
    failure = 'błąd';
    queue.add('a');
    await vi.advanceTimersByTimeAsync(150);
    expect(attempts).toBe(1);
    expect(folderStatus()).toBe('error');
    expect(toasts()).toEqual([]);
    failure = null;
    await vi.advanceTimersByTimeAsync(3000);
    expect(folderStatus()).toBe('error');
  });
});
