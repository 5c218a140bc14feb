// @vitest-environment jsdom
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { storageBackendStore } from '../model/storageBackendStore';
import { ToastView } from '../shell/ToastView';
import { DEADLINE, desktopTestBeds, ROOT, type DesktopTestBed } from './desktopTestBed';
import { unsavedLossPrompt } from './desktopSession';
import { HEARTBEAT_MS, lockPath, lockText } from './folderLock';
import { folderGoneText } from './folderGone';
import { LEFT_LOCKS_KEY } from './leftLocks';
import { tmpOf } from './memoryFolderFs';

const SHORT_WAITS = { leaveMs: 300, closeMs: 400, waitMs: 300 };
const AWAY = '/dom/Morvenna-gdzie-indziej';
const makeBed = desktopTestBeds();
let bed: DesktopTestBed;

afterEach(() => {
  localStorage.removeItem(LEFT_LOCKS_KEY);
  vi.useRealTimers();
});

async function started() {
  bed = makeBed({ timeouts: SHORT_WAITS });
  const folder = bed.putCase();
  await bed.start();
  await bed.workspace.getState().init();
  await bed.session!.opened!.mirror.queue.drain();
  return folder;
}

/** Clicks the button of the toast saying `text` as its view on screen does: the toast goes, and its action runs. */
function clickToastButton(text: string): void {
  const toast = bed.workspace.getState().toasts.find((shown) => shown.text === text);
  if (toast === undefined) throw new Error(`Nie widać komunikatu: ${text}`);
  const container = document.createElement('div');
  document.body.append(container);
  const root = createRoot(container);
  flushSync(() => root.render(<ToastView toast={toast} dismiss={(id) => bed.workspace.getState().dismissToast(id)} />));
  container.querySelector<HTMLButtonElement>('.toast-action')!.click();
  flushSync(() => root.unmount());
  container.remove();
}

/**
 * Waits for `check` to pass, polling on the real clock: vi.waitFor would move
 * the faked heartbeat on, which is what the test must keep still.
 */
async function keepingHeartbeat(check: () => void): Promise<void> {
  const deadline = Date.now() + DEADLINE.timeout;
  for (;;) {
    try {
      check();
      return;
    } catch (failure) {
      if (Date.now() > deadline) throw failure;
    }
    await new Promise((done) => setTimeout(done, 20));
  }
}

/** A folder that refuses every write, as a read-only drive answers: each failure names the file written. */
const READ_ONLY = (path: string) => `Nie udało się zapisać pliku ${path}: system plików jest tylko do odczytu`;
const refuseWrites = () => {
  for (const op of ['writeText', 'writeBytes'] as const) bed.memory.fail(op, { path: /\.tmp$/, error: READ_ONLY });
};

/** Every folder and file of the in-memory disk. */
const disk = () => new Set([...bed.memory.dirs, ...bed.memory.files.keys()]);

describe('a storage folder that goes away while the window works', () => {
  it('says so, writes nothing anywhere, and writes what waited once the folder is back, the message gone', async () => {
    const { board, boardFile } = await started();
    await bed.memory.rename(ROOT, AWAY);
    const before = disk();
    bed.workspace.getState().renameBoard(board.id, 'Zmiana bez folderu');
    await vi.waitFor(() => expect(bed.toasts()).toEqual([folderGoneText(ROOT)]), DEADLINE);
    expect(storageBackendStore.getState().folderStatus).toBe('error');
    // A retry finds it gone too: one message, and nothing made where the folder stood.
    const mark = bed.memory.calls.length;
    bed.workspace.getState().toasts[0].action!.run();
    const looked = () => bed.memory.calls.slice(mark).filter((call) => call.path === `${ROOT}/quovrant.json`).length;
    await vi.waitFor(() => expect(looked()).toBeGreaterThan(0), DEADLINE);
    await vi.waitFor(() => expect(bed.session!.opened!.mirror.queue.status()).toBe('error'), DEADLINE);
    expect(bed.toasts()).toEqual([folderGoneText(ROOT)]);
    expect(disk()).toEqual(before);

    await bed.memory.rename(AWAY, ROOT);
    const toast = bed.workspace.getState().toasts[0];
    toast.action!.run();
    await vi.waitFor(() => expect(JSON.parse(bed.memory.text(boardFile)!).name).toBe('Zmiana bez folderu'), DEADLINE);
    await vi.waitFor(() => expect(bed.toasts()).toEqual([]), DEADLINE);
    expect(storageBackendStore.getState().folderStatus).toBe('idle');
  });

  it('"Spróbuj ponownie" clicked while it is still gone: the message is back at once and stays one, and goes once the folder is back with every change', async () => {
    const { board, boardFile } = await started();
    await bed.memory.rename(ROOT, AWAY);
    bed.workspace.getState().renameBoard(board.id, 'Pierwsza zmiana');
    await vi.waitFor(() => expect(bed.toasts()).toEqual([folderGoneText(ROOT)]), DEADLINE);
    clickToastButton(folderGoneText(ROOT));
    expect(bed.toasts()).toEqual([]);
    // The retry finds the folder gone: the message is on screen again.
    await vi.waitFor(() => expect(bed.toasts()).toEqual([folderGoneText(ROOT)]), DEADLINE);
    // Closed by hand, then a new change the folder cannot take: shown again, still once.
    bed.workspace.getState().dismissToast(bed.workspace.getState().toasts[0].id);
    bed.workspace.getState().renameBoard(board.id, 'Druga zmiana');
    await vi.waitFor(() => expect(bed.toasts()).toEqual([folderGoneText(ROOT)]), DEADLINE);
    // The next retry finds it gone too: still one message.
    const mark = bed.memory.calls.length;
    const looked = () => bed.memory.calls.slice(mark).filter((call) => call.path === `${ROOT}/quovrant.json`).length;
    await vi.waitFor(() => expect(looked()).toBeGreaterThan(0), DEADLINE);
    await vi.waitFor(() => expect(bed.session!.opened!.mirror.queue.status()).toBe('error'), DEADLINE);
    expect(bed.toasts()).toEqual([folderGoneText(ROOT)]);

    await bed.memory.rename(AWAY, ROOT);
    await vi.waitFor(() => expect(JSON.parse(bed.memory.text(boardFile)!).name).toBe('Druga zmiana'), DEADLINE);
    await vi.waitFor(() => expect(bed.toasts()).toEqual([]), DEADLINE);
    expect(storageBackendStore.getState().folderStatus).toBe('idle');
  });

  it('a read-only folder: the message names the record’s own file, comes back after a retry, and the lock’s message goes with the first write that goes through', async () => {
    // The heartbeat's timer is driven by the test; every other timer runs as it does.
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
    const { board, boardFile } = await started();
    refuseWrites();
    bed.workspace.getState().renameBoard(board.id, 'Po odczycie');
    const saveFailed = `Nie udało się zapisać zmian w folderze quovr: ${READ_ONLY(boardFile)}`;
    await keepingHeartbeat(() => expect(bed.toasts()).toEqual([saveFailed]));
    clickToastButton(saveFailed);
    await keepingHeartbeat(() => expect(bed.toasts()).toEqual([saveFailed]));

    // Two heartbeats refused: the lock's message, naming the lock file.
    await vi.advanceTimersByTimeAsync(2 * HEARTBEAT_MS);
    const lockFailed = `Nie udało się odświeżyć blokady folderu quovr: ${READ_ONLY(lockPath(ROOT))}. Inne okno może uznać folder za wolny.`;
    await keepingHeartbeat(() => expect(bed.toasts()).toEqual([saveFailed, lockFailed]));
    const heartbeat = JSON.parse(bed.memory.text(lockPath(ROOT))!).heartbeat;

    // Writes go through again: the mirror's retry writes the change, and the lock is written with it, before its next heartbeat.
    bed.memory.heal();
    await keepingHeartbeat(() => expect(JSON.parse(bed.memory.text(boardFile)!).name).toBe('Po odczycie'));
    await keepingHeartbeat(() => expect(bed.toasts()).toEqual([]));
    expect(JSON.parse(bed.memory.text(lockPath(ROOT))!).heartbeat).toBeGreaterThan(heartbeat);
    expect([...bed.memory.files.keys()].filter((path) => path.endsWith('.tmp'))).toEqual([]);
  });

  it('closing while it is gone asks; given up, the lock left on the folder is noted, and taken back at the next start without asking', async () => {
    const { board } = await started();
    const lock = bed.memory.text(lockPath(ROOT))!;
    await bed.memory.rename(ROOT, AWAY);
    bed.workspace.getState().renameBoard(board.id, 'Zmiana bez folderu');
    bed.answers.push(0);
    expect(await bed.platform.requestClose()).toBe(true);
    expect(bed.asked).toEqual([unsavedLossPrompt('zamknąć')]);
    expect(bed.memory.dirs.has(ROOT)).toBe(false);
    expect(JSON.parse(localStorage.getItem(LEFT_LOCKS_KEY)!)).toEqual([{ root: ROOT, instance: 'okno-1', host: 'komputer-1' }]);

    // The folder back within 30 s of the last heartbeat, in a new window.
    await bed.memory.rename(AWAY, ROOT);
    expect(bed.memory.text(lockPath(ROOT))).toBe(lock);
    const next = makeBed();
    for (const [path, bytes] of bed.memory.files) next.memory.files.set(path, bytes);
    for (const dir of bed.memory.dirs) next.memory.dirs.add(dir);
    next.memory.putText(lockPath(ROOT), lockText({ ...JSON.parse(lock), instance: 'okno-0', heartbeat: Date.now() }));
    localStorage.setItem(LEFT_LOCKS_KEY, JSON.stringify([{ root: ROOT, instance: 'okno-0', host: 'komputer-1' }]));
    await next.start();
    expect(next.asked).toEqual([]);
    expect(JSON.parse(next.memory.text(lockPath(ROOT))!).instance).toBe('okno-1');
    expect(localStorage.getItem(LEFT_LOCKS_KEY)).toBeNull();
  });

  it('a folder that refuses writes shows its error until it takes them again, and the toast goes then', async () => {
    const { board, boardFile } = await started();
    bed.memory.fail('rename', { path: tmpOf(boardFile), error: 'System plików tylko do odczytu' });
    bed.workspace.getState().renameBoard(board.id, 'Po odczycie');
    await vi.waitFor(
      () => expect(bed.toasts()).toEqual(['Nie udało się zapisać zmian w folderze quovr: System plików tylko do odczytu']),
      DEADLINE,
    );
    bed.memory.heal();
    // Written by itself at the next retry.
    await vi.waitFor(() => expect(JSON.parse(bed.memory.text(boardFile)!).name).toBe('Po odczycie'), { timeout: 30_000 });
    await vi.waitFor(() => expect(bed.toasts()).toEqual([]), DEADLINE);
  });
});
