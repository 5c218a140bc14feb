import { afterEach, describe, expect, it, vi } from 'vitest';
import { abandonImports, importsRunning, runImport, waitForImports } from './runningImports';

const held: Array<() => void> = [];

/** An import that runs until the test lets it end; it notes whether its signal was aborted. */
function heldImport() {
  let end!: () => void;
  let fail!: (failure: Error) => void;
  let signal!: AbortSignal;
  const result = runImport(
    (given) =>
      new Promise<string>((resolve, reject) => {
        signal = given;
        end = () => resolve('stored');
        fail = reject;
        held.push(end);
      }),
  );
  return { result, end: () => end(), fail: (failure: Error) => fail(failure), aborted: () => signal.aborted };
}

afterEach(async () => {
  vi.useRealTimers();
  for (const end of held.splice(0)) end();
  expect(await waitForImports(60_000)).toBe(true);
});

describe('running imports', () => {
  it('counts an import until it settles, and hands its result and failure on unchanged', async () => {
    const first = heldImport();
    const second = heldImport();
    expect(importsRunning()).toBe(2);
    first.end();
    expect(await first.result).toBe('stored');
    expect(importsRunning()).toBe(1);
    second.fail(new Error('Dysk pełny'));
    await expect(second.result).rejects.toThrow('Dysk pełny');
    await vi.waitFor(() => expect(importsRunning()).toBe(0));
  });

  it('counts an import whose work throws at once as ended, and fails with it', async () => {
    const result = runImport(() => {
      throw new Error('Zły plik');
    });
    await expect(result).rejects.toThrow('Zły plik');
    expect(await waitForImports(0)).toBe(true);
  });

  it('waits for every running import, those started meanwhile included', async () => {
    expect(await waitForImports(0)).toBe(true);
    const first = heldImport();
    let ended = false;
    const waiting = waitForImports(60_000).then((value) => {
      ended = true;
      return value;
    });
    const second = heldImport();
    first.end();
    await first.result;
    await Promise.resolve();
    expect(ended).toBe(false);
    second.end();
    expect(await waiting).toBe(true);
    expect([first.aborted(), second.aborted()]).toEqual([false, false]);
  });

  it('answers false when an import is still running at the time-out, and leaves it running', async () => {
    vi.useFakeTimers();
    const held = heldImport();
    let answer: boolean | null = null;
    const waiting = waitForImports(5000).then((value) => (answer = value));
    await vi.advanceTimersByTimeAsync(4999);
    expect(answer).toBeNull();
    await vi.advanceTimersByTimeAsync(1);
    await waiting;
    expect(answer).toBe(false);
    expect([importsRunning(), held.aborted(), vi.getTimerCount()]).toEqual([1, false, 0]);
    held.end();
    await held.result;
  });

  it('given up, each import is told to stop and is waited for while it takes back what it stored', async () => {
    const held = heldImport();
    const giving = abandonImports(60_000);
    expect(held.aborted()).toBe(true);
    let given: boolean | null = null;
    void giving.then((value) => (given = value));
    await Promise.resolve();
    expect(given).toBeNull();
    held.end();
    expect(await giving).toBe(true);
    // An import started afterwards runs as usual.
    const later = heldImport();
    expect(later.aborted()).toBe(false);
    later.end();
    await later.result;
  });
});
