import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  acquireLock,
  HEARTBEAT_MS,
  LockRaceError,
  lockPath,
  probeLock,
  readLock,
  SETTLE_MS,
  type FolderLockHandle,
  type LockCallbacks,
} from './folderLock';
import { MemoryFolderFs, tmpOf } from './memoryFolderFs';

const ROOT = '/dane';
const LOCK = lockPath(ROOT);
const MANIFEST = `${ROOT}/quovrant.json`;
const START = Date.UTC(2031, 4, 6, 12, 0, 0);
let fs: MemoryFolderFs;

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(START);
  fs = new MemoryFolderFs(ROOT);
});

afterEach(() => {
  vi.useRealTimers();
});

function callbacks(): LockCallbacks & { lost: unknown[]; errors: unknown[]; recovered: number } {
  const watch = {
    lost: [] as unknown[],
    errors: [] as unknown[],
    recovered: 0,
    onLost: (lock: unknown) => watch.lost.push(lock),
    onHeartbeatError: (failure: unknown) => watch.errors.push(failure),
    onHeartbeatRecovered: () => (watch.recovered += 1),
  };
  return watch;
}

/** Takes the lock, letting the settle time pass. */
interface Taken {
  handle?: FolderLockHandle;
  failure?: unknown;
}

async function take(instance: string, watch = callbacks(), host = 'komputer-1'): Promise<Taken> {
  const taking = acquireLock(fs, ROOT, { instance, host }, watch);
  const settled = taking.then(
    (handle): Taken => ({ handle }),
    (failure: unknown): Taken => ({ failure }),
  );
  await vi.advanceTimersByTimeAsync(SETTLE_MS);
  return settled;
}

describe('reading the lock', () => {
  it.each<[string, string | null, unknown]>([
    ['a compact lock', '{"instance":"A","host":"m","heartbeat":5}', { instance: 'A', host: 'm', heartbeat: 5 }],
    ['a lock without host', '{"instance":"A","heartbeat":5}', { instance: 'A', host: '', heartbeat: 5 }],
    ['a lock with a null host', '{"instance":"A","host":null,"heartbeat":5}', { instance: 'A', host: '', heartbeat: 5 }],
    ['a lock with a numeric host', '{"instance":"A","host":7,"heartbeat":5}', { instance: 'A', host: '7', heartbeat: 5 }],
    ['an instance that is a number', '{"instance":1,"host":"m","heartbeat":5}', null],
    ['no heartbeat', '{"instance":"A","host":"m"}', null],
    ['a heartbeat as text', '{"instance":"A","host":"m","heartbeat":"5"}', null],
    ['not JSON', 'blokada', null],
    ['JSON null', 'null', null],
    ['an array', '["A","m",5]', null],
    ['no file', null, null],
  ])('%s', async (_name, text, lock) => {
    if (text !== null) fs.putText(LOCK, text);
    expect(await readLock(fs, ROOT)).toEqual(lock);
  });

  it('reads a lock it cannot open as no lock', async () => {
    fs.putText(LOCK, '{"instance":"A","host":"m","heartbeat":5}');
    fs.fail('readText');
    expect(await readLock(fs, ROOT)).toBeNull();
  });

  it.each<[string, string | null, number, string]>([
    ['30000 ms old', 'B', 30000, 'held'],
    ['30001 ms old', 'B', 30001, 'free'],
    ['fresh, of this window', 'A', 0, 'free'],
    ['absent', null, 0, 'free'],
  ])('a lock %s is %s', async (_name, instance, age, state) => {
    if (instance !== null) fs.putText(LOCK, JSON.stringify({ instance, host: 'm', heartbeat: START - age }));
    const probe = await probeLock(fs, ROOT, 'A', START);
    expect(probe.state).toBe(state);
    if (state === 'held') expect(probe).toEqual({ state, lock: { instance, host: 'm', heartbeat: START - age } });
  });
});

describe('taking the lock', () => {
  it('writes a compact lock and refreshes it every 10 s', async () => {
    const { handle } = await take('A');
    expect(handle).toBeDefined();
    expect(fs.text(LOCK)).toBe(`{"instance":"A","host":"komputer-1","heartbeat":${START}}`);
    // The heartbeat runs every 10 s from the moment the lock was taken.
    await vi.advanceTimersByTimeAsync(HEARTBEAT_MS);
    expect(JSON.parse(fs.text(LOCK)!).heartbeat).toBe(START + SETTLE_MS + HEARTBEAT_MS);
    // A heartbeat that finds the file deleted writes it again, in a folder that holds its manifest.
    fs.putText(MANIFEST, '{}');
    await fs.remove(LOCK);
    await vi.advanceTimersByTimeAsync(HEARTBEAT_MS);
    expect(JSON.parse(fs.text(LOCK)!)).toEqual({
      instance: 'A',
      host: 'komputer-1',
      heartbeat: START + SETTLE_MS + 2 * HEARTBEAT_MS,
    });
    expect(await handle!.release()).toBe(true);
  });

  it('writes nothing while the root holds neither the lock nor the manifest, and goes on once they are back', async () => {
    const watch = callbacks();
    const { handle } = await take('A', watch);
    const lock = fs.text(LOCK)!;
    // The drive pulled out: the root's path holds nothing (an empty mount point).
    await fs.remove(LOCK);
    await vi.advanceTimersByTimeAsync(3 * HEARTBEAT_MS);
    expect([...fs.files.keys()]).toEqual([]);
    expect(watch.errors).toEqual([]);
    // Back, with the lock as it was left.
    fs.putText(MANIFEST, '{}');
    fs.putText(LOCK, lock);
    await vi.advanceTimersByTimeAsync(HEARTBEAT_MS);
    expect(JSON.parse(fs.text(LOCK)!).heartbeat).toBe(START + SETTLE_MS + 4 * HEARTBEAT_MS);
    expect(watch.lost).toEqual([]);
    await handle!.release();
  });

  it('of two windows taking it within the settle time, the later writer keeps it and the other gets LockRaceError', async () => {
    const first = acquireLock(fs, ROOT, { instance: 'A', host: 'm1' }, callbacks()).catch((failure: unknown) => failure);
    await vi.advanceTimersByTimeAsync(SETTLE_MS / 3);
    const second = acquireLock(fs, ROOT, { instance: 'B', host: 'm2' }, callbacks());
    await vi.advanceTimersByTimeAsync(SETTLE_MS);
    const failure = await first;
    expect(failure).toBeInstanceOf(LockRaceError);
    expect((failure as LockRaceError).message).toBe('Folder quovr otworzyło w tej samej chwili inne okno aplikacji Morvenna.');
    expect((failure as LockRaceError).by).toEqual({ instance: 'B', host: 'm2', heartbeat: START + SETTLE_MS / 3 });
    await (await second).release();
    expect(fs.files.has(LOCK)).toBe(false);
  });

  it('of two windows taking it at the same instant, one keeps it, the other gets LockRaceError, and no temporary file is left', async () => {
    const outcome = (instance: string) =>
      acquireLock(fs, ROOT, { instance, host: 'm' }, callbacks()).then(
        (handle) => ({ handle, failure: undefined as unknown }),
        (failure: unknown) => ({ handle: undefined, failure }),
      );
    const both = Promise.all([outcome('A'), outcome('B')]);
    await vi.advanceTimersByTimeAsync(SETTLE_MS + 1000);
    const [a, b] = await both;
    const keeper = JSON.parse(fs.text(LOCK)!).instance;
    const [kept, lost] = keeper === 'A' ? [a, b] : [b, a];
    expect(kept.failure).toBeUndefined();
    expect(lost.failure).toBeInstanceOf(LockRaceError);
    expect([...fs.files.keys()]).toEqual([LOCK]);
    await kept.handle!.release();
  });

  it('fails with the write failure when the lock cannot be written', async () => {
    fs.fail('writeText', { error: 'Brak dostępu do ścieżki: /dane/.quovrant.lock.tmp' });
    const { failure } = await take('A');
    expect(failure).toBe('Brak dostępu do ścieżki: /dane/.quovrant.lock.tmp');
  });
});

describe('the heartbeat', () => {
  it('stops for good and reports once when another window took the folder', async () => {
    const watch = callbacks();
    const { handle } = await take('A', watch);
    const other = JSON.stringify({ instance: 'B', host: 'm2', heartbeat: START + 5000 });
    fs.putText(LOCK, other);
    await vi.advanceTimersByTimeAsync(3 * HEARTBEAT_MS);
    expect(watch.lost).toEqual([{ instance: 'B', host: 'm2', heartbeat: START + 5000 }]);
    expect(fs.text(LOCK)).toBe(other);
    // Release after the takeover leaves the other window's lock in place.
    await handle!.release();
    expect(fs.text(LOCK)).toBe(other);
  });

  it('reports the second failed write in a row, not the third, and again after a success, which it reports too', async () => {
    const watch = callbacks();
    const { handle } = await take('A', watch);
    const beat = () => vi.advanceTimersByTimeAsync(HEARTBEAT_MS);
    const failBeat = (error: string) => fs.fail('writeText', { path: tmpOf(LOCK), times: 1, error });
    failBeat('pierwszy');
    await beat();
    expect(watch.errors).toEqual([]);
    await beat();
    // A single failure was never reported: its end is not either.
    expect(watch.recovered).toBe(0);
    failBeat('drugi');
    await beat();
    failBeat('trzeci');
    await beat();
    expect(watch.errors).toEqual(['trzeci']);
    failBeat('czwarty');
    await beat();
    expect(watch.errors).toEqual(['trzeci']);
    expect(watch.recovered).toBe(0);
    await beat();
    expect(watch.recovered).toBe(1);
    failBeat('piąty');
    await beat();
    failBeat('szósty');
    await beat();
    expect(watch.errors).toEqual(['trzeci', 'szósty']);
    await handle!.release();
  });

  it('renew writes the lock at once after a failed write, also after a beat in flight, and does nothing while writes go through', async () => {
    const watch = callbacks();
    const { handle } = await take('A', watch);
    const lockWrites = () => fs.calls.filter((call) => call.op === 'writeText' && tmpOf(LOCK).test(call.path)).length;
    const written = lockWrites();
    handle!.renew();
    await vi.advanceTimersByTimeAsync(0);
    expect(lockWrites()).toBe(written);

    fs.fail('writeText', { path: tmpOf(LOCK), times: 2, error: 'tylko do odczytu' });
    await vi.advanceTimersByTimeAsync(2 * HEARTBEAT_MS);
    expect(watch.errors).toEqual(['tylko do odczytu']);
    // The folder takes writes again: renewed between two heartbeats.
    vi.setSystemTime(START + SETTLE_MS + 2 * HEARTBEAT_MS + 1500);
    handle!.renew();
    await vi.advanceTimersByTimeAsync(0);
    expect(watch.recovered).toBe(1);
    expect(JSON.parse(fs.text(LOCK)!).heartbeat).toBe(START + SETTLE_MS + 2 * HEARTBEAT_MS + 1500);

    // A beat that began while the folder still refused is followed at once by another.
    fs.fail('writeText', { path: tmpOf(LOCK), times: 3, error: 'pełny dysk' });
    await vi.advanceTimersByTimeAsync(2 * HEARTBEAT_MS - 1500);
    const held = fs.hold('writeText', tmpOf(LOCK));
    await vi.advanceTimersByTimeAsync(HEARTBEAT_MS);
    await held.reached;
    handle!.renew();
    held.release();
    await vi.waitFor(() => expect(watch.recovered).toBe(2));
    expect(Date.now()).toBeLessThan(START + SETTLE_MS + 6 * HEARTBEAT_MS);
    expect(watch.errors).toEqual(['tylko do odczytu', 'pełny dysk']);
    await handle!.release();
  });

  it('never overlaps, and release waits for the heartbeat in flight so no lock file is left', async () => {
    const { handle } = await take('A');
    const write = fs.hold('writeText', tmpOf(LOCK));
    await vi.advanceTimersByTimeAsync(HEARTBEAT_MS);
    await write.reached;
    const readsBefore = fs.calls.filter((call) => call.op === 'readText').length;
    await vi.advanceTimersByTimeAsync(3 * HEARTBEAT_MS);
    expect(fs.calls.filter((call) => call.op === 'readText')).toHaveLength(readsBefore);

    let released = false;
    const releasing = handle!.release().then(() => (released = true));
    await vi.advanceTimersByTimeAsync(0);
    expect(released).toBe(false);
    write.release();
    await releasing;
    expect([...fs.files.keys()]).toEqual([]);
    // Stopped for good.
    await vi.advanceTimersByTimeAsync(3 * HEARTBEAT_MS);
    expect([...fs.files.keys()]).toEqual([]);
  });

  it('abandon stops the heartbeat and leaves the file; a later release does nothing', async () => {
    const { handle } = await take('A');
    const written = fs.text(LOCK);
    handle!.abandon();
    await vi.advanceTimersByTimeAsync(3 * HEARTBEAT_MS);
    await handle!.release();
    expect(fs.text(LOCK)).toBe(written);
  });

  it('release removes an unreadable lock and answers false when the removal fails', async () => {
    const { handle } = await take('A');
    fs.putText(LOCK, 'zepsuty');
    fs.fail('remove', { times: 1 });
    expect(await handle!.release()).toBe(false);
    expect(fs.text(LOCK)).toBe('zepsuty');
    const { handle: again } = await take('A');
    fs.putText(LOCK, 'zepsuty');
    expect(await again!.release()).toBe(true);
    expect(fs.files.has(LOCK)).toBe(false);
  });

  it('release answers false when the root is gone, true when another window holds the lock', async () => {
    const { handle } = await take('A');
    await fs.remove(LOCK);
    expect(await handle!.release()).toBe(false);
    const { handle: again } = await take('A');
    fs.putText(LOCK, JSON.stringify({ instance: 'B', host: 'm2', heartbeat: START }));
    expect(await again!.release()).toBe(true);
  });
});
