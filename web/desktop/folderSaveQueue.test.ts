import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { FolderStatus } from '../model/storageBackendStore';
import { createSaveQueue, type BatchResult, type SaveQueueOptions } from './folderSaveQueue';

interface Batch {
  at: number;
  keys: string[];
}

function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((done) => (resolve = done));
  return { promise, resolve };
}

/**
 * A queue over a recorded `run`. `failing` holds the keys the folder refuses;
 * `gate`, when set, holds the next batch until the test resolves it.
 */
function harness(options: Partial<SaveQueueOptions> = {}) {
  const start = Date.now();
  const batches: Batch[] = [];
  const statuses: [FolderStatus, unknown][] = [];
  const failing = new Set<string>();
  let gate: Promise<void> | null = null;
  const run = async (keys: string[]): Promise<BatchResult> => {
    batches.push({ at: Date.now() - start, keys });
    if (gate) {
      const held = gate;
      gate = null;
      await held;
    }
    const failed = keys.filter((key) => failing.has(key));
    return { failed, error: failed.length > 0 ? `Nie udało się zapisać ${failed[0]}` : undefined };
  };
  const queue = createSaveQueue({ run, onStatus: (status, error) => statuses.push([status, error]), ...options });
  return {
    queue,
    batches,
    statuses,
    failing,
    elapsed: () => Date.now() - start,
    hold() {
      const held = deferred<void>();
      gate = held.promise;
      return held.resolve;
    },
  };
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] });
});

afterEach(() => {
  vi.useRealTimers();
});

describe('when a batch starts', () => {
  it('writes a key changed three times within 100 ms once, 150 ms after the last change', async () => {
    const { queue, batches } = harness();
    queue.add('boards\u0001a');
    await vi.advanceTimersByTimeAsync(50);
    queue.add('boards\u0001a');
    await vi.advanceTimersByTimeAsync(50);
    queue.add('boards\u0001a');
    await vi.advanceTimersByTimeAsync(149);
    expect(batches).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(batches).toEqual([{ at: 250, keys: ['boards\u0001a'] }]);
    await vi.advanceTimersByTimeAsync(5000);
    expect(batches).toHaveLength(1);
  });

  it('writes changes that come every 100 ms for 2 s in batches at most 1000 ms apart', async () => {
    const { queue, batches } = harness();
    for (let i = 0; i < 20; i += 1) {
      queue.add(`boards\u0001${i}`);
      await vi.advanceTimersByTimeAsync(100);
    }
    await vi.advanceTimersByTimeAsync(200);
    // The first batch waits at most 1000 ms after the first change, and so does each one after it.
    expect(batches[0].at).toBeLessThanOrEqual(1000);
    for (let i = 1; i < batches.length; i += 1) expect(batches[i].at - batches[i - 1].at).toBeLessThanOrEqual(1000);
    // 150 ms after the last change would be 2050 ms; the first waiting key came at 1000 ms.
    expect(batches.map((b) => b.at)).toEqual([1000, 2000]);
    expect(batches.flatMap((b) => b.keys)).toEqual(Array.from({ length: 20 }, (_, i) => `boards\u0001${i}`));
  });

  it('runs one batch at a time and sends keys added meanwhile in the next batch', async () => {
    const { queue, batches, hold } = harness();
    const release = hold();
    queue.add('a');
    await vi.advanceTimersByTimeAsync(150);
    queue.add('b');
    queue.add('a');
    await vi.advanceTimersByTimeAsync(1000);
    expect(batches.map((b) => b.keys)).toEqual([['a']]);
    expect(queue.pending()).toBe(3);
    release();
    await vi.advanceTimersByTimeAsync(149);
    expect(batches).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(batches.map((b) => b.keys)).toEqual([['a'], ['b', 'a']]);
  });
});

describe('after a failed batch', () => {
  it('writes nothing until the retry 3000 ms later, then the failed keys ahead of the new ones', async () => {
    const { queue, batches, failing } = harness();
    failing.add('a');
    queue.add('a');
    queue.add('b');
    await vi.advanceTimersByTimeAsync(150);
    failing.clear();
    await vi.advanceTimersByTimeAsync(500);
    queue.add('c');
    await vi.advanceTimersByTimeAsync(2499);
    expect(batches.map((b) => b.keys)).toEqual([['a', 'b']]);
    await vi.advanceTimersByTimeAsync(1);
    expect(batches).toEqual([
      { at: 150, keys: ['a', 'b'] },
      { at: 3150, keys: ['a', 'c'] },
    ]);
    expect(queue.status()).toBe('idle');
  });

  it('retries at once on "retry"', async () => {
    const { queue, batches, failing } = harness();
    failing.add('a');
    queue.add('a');
    await vi.advanceTimersByTimeAsync(150);
    failing.clear();
    queue.retry();
    await vi.advanceTimersByTimeAsync(0);
    expect(batches.map((b) => b.at)).toEqual([150, 150]);
    await vi.advanceTimersByTimeAsync(5000);
    expect(batches).toHaveLength(2);
  });

  it('counts a failing run as every key failed', async () => {
    const statuses: [FolderStatus, unknown][] = [];
    let calls = 0;
    const queue = createSaveQueue({
      run: async (keys) => {
        calls += 1;
        if (calls === 1) throw new Error('Baza nie odpowiada');
        expect(keys).toEqual(['a', 'b']);
        return { failed: [], error: undefined };
      },
      onStatus: (status, error) => statuses.push([status, error]),
    });
    queue.add('a');
    queue.add('b');
    await vi.advanceTimersByTimeAsync(150);
    expect(statuses.at(-1)).toEqual(['error', new Error('Baza nie odpowiada')]);
    await vi.advanceTimersByTimeAsync(3000);
    expect(calls).toBe(2);
    expect(statuses.at(-1)).toEqual(['idle', undefined]);
  });

  it('reports busy, idle and every error, even a repeated one', async () => {
    const { queue, statuses, failing } = harness();
    queue.add('a');
    queue.add('b');
    await vi.advanceTimersByTimeAsync(150);
    failing.add('c');
    queue.add('c');
    await vi.advanceTimersByTimeAsync(150);
    // A key added while in error does not report busy; the retry batch does.
    queue.add('d');
    await vi.advanceTimersByTimeAsync(3000);
    failing.clear();
    await vi.advanceTimersByTimeAsync(3000);
    expect(statuses).toEqual([
      ['busy', undefined],
      ['idle', undefined],
      ['busy', undefined],
      ['error', 'Nie udało się zapisać c'],
      ['busy', undefined],
      ['error', 'Nie udało się zapisać c'],
      ['busy', undefined],
      ['idle', undefined],
    ]);
  });

  it('does not retry by itself when retryMs is 0', async () => {
    const { queue, batches, failing } = harness({ retryMs: 0 });
    failing.add('a');
    queue.add('a');
    await vi.advanceTimersByTimeAsync(60_000);
    expect(batches).toHaveLength(1);
    expect(queue.pending()).toBe(1);
  });
});

describe('drain', () => {
  it('writes what is pending at once and answers true', async () => {
    const { queue, batches, elapsed } = harness();
    queue.add('a');
    queue.add('b');
    const drained = queue.drain();
    await vi.advanceTimersByTimeAsync(0);
    expect(await drained).toBe(true);
    expect(batches).toEqual([{ at: 0, keys: ['a', 'b'] }]);
    expect(elapsed()).toBe(0);
  });

  it('waits for the running batch and then writes the keys added meanwhile', async () => {
    const { queue, batches, hold } = harness();
    const release = hold();
    queue.add('a');
    await vi.advanceTimersByTimeAsync(150);
    queue.add('b');
    let answer: boolean | undefined;
    void queue.drain(5000).then((value) => (answer = value));
    await vi.advanceTimersByTimeAsync(100);
    expect(answer).toBeUndefined();
    release();
    await vi.advanceTimersByTimeAsync(0);
    expect(answer).toBe(true);
    expect(batches.map((b) => b.keys)).toEqual([['a'], ['b']]);
  });

  it('with a failing folder tries again and answers false at its deadline, keeping the keys', async () => {
    const { queue, batches, failing, elapsed } = harness();
    failing.add('a');
    queue.add('a');
    queue.add('b');
    let answer: boolean | undefined;
    void queue.drain(1000).then((value) => (answer = value));
    await vi.advanceTimersByTimeAsync(999);
    expect(answer).toBeUndefined();
    await vi.advanceTimersByTimeAsync(1);
    expect(answer).toBe(false);
    expect(elapsed()).toBe(1000);
    // Every 250 ms: at 0, 250, 500 and 750.
    expect(batches.map((b) => b.at)).toEqual([0, 250, 500, 750]);
    expect(batches.slice(1).every((b) => b.keys.join() === 'a')).toBe(true);
    expect(queue.pending()).toBe(1);
    // The keys are still written later, once the folder takes them.
    failing.clear();
    await vi.advanceTimersByTimeAsync(3000);
    expect(queue.pending()).toBe(0);
    expect(queue.status()).toBe('idle');
  });

  it('answers false at its deadline while a batch hangs', async () => {
    const { queue, hold } = harness();
    hold();
    queue.add('a');
    const drained = queue.drain(500);
    await vi.advanceTimersByTimeAsync(500);
    expect(await drained).toBe(false);
    expect(queue.pending()).toBe(1);
  });

  it('writes the keys of a stopped queue', async () => {
    const { queue, batches } = harness();
    queue.stop();
    queue.add('a');
    await vi.advanceTimersByTimeAsync(10_000);
    expect(batches).toEqual([]);
    expect(queue.pending()).toBe(1);
    const drained = queue.drain();
    await vi.advanceTimersByTimeAsync(0);
    expect(await drained).toBe(true);
    expect(batches.map((b) => b.keys)).toEqual([['a']]);
  });
});

describe('a disabled queue', () => {
  it('drops its keys, takes no more, writes nothing and drains true at once', async () => {
    const { queue, batches } = harness();
    queue.add('a');
    queue.disable();
    queue.add('b');
    await vi.advanceTimersByTimeAsync(10_000);
    queue.retry();
    await vi.advanceTimersByTimeAsync(10_000);
    expect(batches).toEqual([]);
    expect(queue.pending()).toBe(0);
    expect(queue.disabled()).toBe(true);
    expect(await queue.drain()).toBe(true);
  });

  it('does not take back the failed keys of a batch that was running', async () => {
    const { queue, batches, failing, hold } = harness();
    const release = hold();
    failing.add('a');
    queue.add('a');
    await vi.advanceTimersByTimeAsync(150);
    queue.disable();
    release();
    await vi.advanceTimersByTimeAsync(10_000);
    expect(batches).toHaveLength(1);
    expect(queue.pending()).toBe(0);
  });
});
