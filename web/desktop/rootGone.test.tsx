// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { storageBackendStore } from '../model/storageBackendStore';
import { DEADLINE, desktopTestBeds, ROOT, type DesktopTestBed } from './desktopTestBed';
import { unsavedLossPrompt } from './desktopSession';
import { lockPath, lockText } from './folderLock';
import { folderGoneText } from './folderGone';
import { LEFT_LOCKS_KEY } from './leftLocks';
import { tmpOf } from './memoryFolderFs';

const SHORT_WAITS = { leaveMs: 300, closeMs: 400, waitMs: 300 };
const AWAY = '/dom/Morvenna-gdzie-indziej';
const makeBed = desktopTestBeds();
let bed: DesktopTestBed;

afterEach(() => localStorage.removeItem(LEFT_LOCKS_KEY));

async function started() {
  bed = makeBed({ timeouts: SHORT_WAITS });
  const folder = bed.putCase();
  await bed.start();
  await bed.workspace.getState().init();
  await bed.session!.opened!.mirror.queue.drain();
  return folder;
}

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
