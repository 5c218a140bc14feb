import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createDebouncedSaveQueue } from './saveQueue';

function deferred() {
  let resolve!: () => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<void>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] });
});

afterEach(() => {
  vi.useRealTimers();
});

describe('DebouncedSaveQueue', () => {
  it('writes ten changes within 400 ms once, 500 ms after the last', async () => {
    const save = vi.fn(async () => {});
    const queue = createDebouncedSaveQueue(save);
    for (let i = 0; i < 10; i += 1) {
      queue.schedule('board:a');
      await vi.advanceTimersByTimeAsync(40);
    }
    // The last change came at 360 ms (then 40 ms passed).
    await vi.advanceTimersByTimeAsync(459);
    expect(save).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(save).toHaveBeenCalledTimes(1);
    expect(save).toHaveBeenCalledWith('board:a');
    await vi.advanceTimersByTimeAsync(2000);
    expect(save).toHaveBeenCalledTimes(1);
  });

  it('keeps keys apart', async () => {
    const save = vi.fn(async () => {});
    const queue = createDebouncedSaveQueue(save, 100);
    queue.schedule('case:a');
    await vi.advanceTimersByTimeAsync(60);
    queue.schedule('board:b');
    await vi.advanceTimersByTimeAsync(40);
    expect(save.mock.calls).toEqual([['case:a']]);
    await vi.advanceTimersByTimeAsync(60);
    expect(save.mock.calls).toEqual([['case:a'], ['board:b']]);
  });

  it('flush starts pending saves at once, in first-scheduled order, and settles after them', async () => {
    const started: string[] = [];
    const gates = new Map<string, ReturnType<typeof deferred>>();
    const queue = createDebouncedSaveQueue((key) => {
      started.push(key);
      const gate = deferred();
      gates.set(key, gate);
      return gate.promise;
    });
    queue.schedule('a');
    queue.schedule('b');
    queue.schedule('a');
    let settled = false;
    const flushing = queue.flush().then(() => {
      settled = true;
    });
    expect(started).toEqual(['a', 'b']);
    gates.get('a')?.resolve();
    await Promise.resolve();
    await Promise.resolve();
    expect(settled).toBe(false);
    gates.get('b')?.resolve();
    await flushing;
    expect(settled).toBe(true);
    // Nothing is left to fire later.
    await vi.advanceTimersByTimeAsync(1000);
    expect(started).toEqual(['a', 'b']);
  });

  it('flush waits for a save already in flight', async () => {
    const gate = deferred();
    const queue = createDebouncedSaveQueue(() => gate.promise);
    queue.schedule('a');
    await vi.advanceTimersByTimeAsync(500);
    let settled = false;
    const flushing = queue.flush().then(() => {
      settled = true;
    });
    await vi.advanceTimersByTimeAsync(50);
    expect(settled).toBe(false);
    gate.resolve();
    await flushing;
    expect(settled).toBe(true);
  });

  it('saves a key again when it changes while its save is in flight', async () => {
    const gate = deferred();
    const save = vi.fn().mockReturnValueOnce(gate.promise).mockResolvedValue(undefined);
    const queue = createDebouncedSaveQueue(save);
    queue.schedule('a');
    await vi.advanceTimersByTimeAsync(500);
    queue.schedule('a');
    await vi.advanceTimersByTimeAsync(500);
    expect(save).toHaveBeenCalledTimes(2);
    gate.resolve();
    await queue.flush();
    expect(save).toHaveBeenCalledTimes(2);
  });

  it('reports a failed save with its key, never fails flush, and saves again on the next schedule', async () => {
    const errors: [string, unknown][] = [];
    const failure = new Error('zapis');
    const save = vi.fn().mockRejectedValueOnce(failure).mockResolvedValue(undefined);
    const queue = createDebouncedSaveQueue(save, 500, (key, error) => errors.push([key, error]));
    queue.schedule('person:p');
    await expect(queue.flush()).resolves.toBeUndefined();
    expect(errors).toEqual([['person:p', failure]]);
    queue.schedule('person:p');
    await vi.advanceTimersByTimeAsync(500);
    expect(save).toHaveBeenCalledTimes(2);
    expect(errors).toHaveLength(1);
  });

  it('treats a save that throws synchronously as a failure', async () => {
    const onError = vi.fn();
    const queue = createDebouncedSaveQueue(() => {
      throw new Error('sync');
    }, 500, onError);
    queue.schedule('k');
    await queue.flush();
    expect(onError).toHaveBeenCalledWith('k', expect.any(Error));
  });
  describe('a save that may wait for a rest', () => {
    // Each step: at that time (ms), `schedule` or `rest` (scheduleAtRest with 2000 ms) of the one key.
    const cases: { name: string; steps: [number, 'schedule' | 'rest'][]; writes: number[] }[] = [
      { name: 'waits for the rest after its last call', steps: [[0, 'rest'], [1500, 'rest']], writes: [3500] },
      { name: 'never holds back an ordinary save due sooner', steps: [[0, 'schedule'], [300, 'rest']], writes: [500] },
      { name: 'gives way to an ordinary save made meanwhile', steps: [[0, 'rest'], [1000, 'schedule']], writes: [1500] },
      { name: 'waits again once the ordinary save has run', steps: [[0, 'schedule'], [600, 'rest']], writes: [500, 2600] },
    ];
    it.each(cases)('$name', async ({ steps, writes }) => {
      const times: number[] = [];
      const begin = Date.now();
      const queue = createDebouncedSaveQueue(async () => {
        times.push(Date.now() - begin);
      });
      let now = 0;
      for (const [at, kind] of steps) {
        await vi.advanceTimersByTimeAsync(at - now);
        now = at;
        if (kind === 'schedule') queue.schedule('board:a');
        else queue.scheduleAtRest('board:a', 2000);
      }
      await vi.advanceTimersByTimeAsync(10000);
      expect(times).toEqual(writes);
    });

    it('is written at once by flush', async () => {
      const save = vi.fn(async () => {});
      const queue = createDebouncedSaveQueue(save);
      queue.scheduleAtRest('board:a', 2000);
      await queue.flush();
      expect(save.mock.calls).toEqual([['board:a']]);
      await vi.advanceTimersByTimeAsync(5000);
      expect(save).toHaveBeenCalledTimes(1);
    });
  });
});
