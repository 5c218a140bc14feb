// The scheduler of the folder mirror: keys of changed records gather while
// the user works and go out together in one batch, 150 ms after the last
// change and at the latest 1000 ms after the first one that is waiting. A
// failed batch keeps its keys and tries again 3000 ms later; while it waits,
// new keys wait with it.
import type { FolderStatus } from '../model/storageBackendStore';

export interface BatchResult {
  /** Keys that were not written. */
  failed: string[];
  /** The first failure of the batch. */
  error: unknown;
}

export interface SaveQueueOptions {
  /** Writes the keys, in the order given. */
  run(keys: string[]): Promise<BatchResult>;
  /** Hears every change of status, and every "error" even when it repeats. */
  onStatus?(status: FolderStatus, error?: unknown): void;
  idleMs?: number;
  maxWaitMs?: number;
  retryMs?: number;
}

export interface SaveQueue {
  add(key: string): void;
  /** Writes everything pending; true when nothing is left by the deadline. */
  drain(timeoutMs?: number): Promise<boolean>;
  /** Starts a batch at once, even while the queue waits after a failure or is stopped. */
  retry(): void;
  status(): FolderStatus;
  /** Pending keys, plus one while a batch runs. */
  pending(): number;
  /** No batch starts until `drain` or `retry`; keys are still taken. */
  stop(): void;
  /** For good: pending keys are dropped and nothing is written any more. */
  disable(): void;
  disabled(): boolean;
}

export const MIRROR_IDLE_MS = 150;
export const MIRROR_MAX_WAIT_MS = 1000;
export const MIRROR_RETRY_MS = 3000;
export const DRAIN_TIMEOUT_MS = 5000;
/** The pause of `drain` after a failed batch before it tries again. */
const DRAIN_RETRY_PAUSE_MS = 250;

/** Resolves when `work` settles or `ms` have passed, whichever comes first. */
function settleWithin(work: Promise<unknown>, ms: number): Promise<void> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const expiry = new Promise<void>((done) => {
    timer = setTimeout(done, Math.max(0, ms));
  });
  return Promise.race([work.then(() => undefined), expiry]).finally(() => clearTimeout(timer));
}

const pause = (ms: number) => new Promise<void>((done) => setTimeout(done, Math.max(0, ms)));

export function createSaveQueue(options: SaveQueueOptions): SaveQueue {
  const idleMs = options.idleMs ?? MIRROR_IDLE_MS;
  const maxWaitMs = options.maxWaitMs ?? MIRROR_MAX_WAIT_MS;
  const retryMs = options.retryMs ?? MIRROR_RETRY_MS;

  // A Set keeps insertion order; a key added again keeps its first place.
  let pendingKeys = new Set<string>();
  let firstPendingAt: number | null = null;
  let timer: ReturnType<typeof setTimeout> | null = null;
  /** The running batch; it answers whether any key failed. */
  let running: Promise<boolean> | null = null;
  let lastFailed = false;
  let isStopped = false;
  let isDisabled = false;
  let current: FolderStatus = 'idle';

  const report = (status: FolderStatus, error?: unknown): void => {
    if (status === current && status !== 'error') return;
    current = status;
    options.onStatus?.(status, error);
  };

  const clearTimer = (): void => {
    if (timer !== null) clearTimeout(timer);
    timer = null;
  };

  const startTimer = (ms: number): void => {
    clearTimer();
    timer = setTimeout(() => {
      timer = null;
      void batch();
    }, Math.max(0, ms));
  };

  async function execute(): Promise<boolean> {
    const keys = [...pendingKeys];
    pendingKeys = new Set();
    firstPendingAt = null;
    report('busy');
    let result: BatchResult;
    try {
      result = await options.run(keys);
    } catch (error) {
      result = { failed: keys, error };
    }
    if (isDisabled) return false;
    const failed = result.failed;
    // Failed keys go first: they were changed before anything added meanwhile.
    if (failed.length > 0) pendingKeys = new Set([...failed, ...pendingKeys]);
    lastFailed = failed.length > 0;
    if (lastFailed) {
      report('error', result.error);
      if (retryMs > 0 && !isStopped) startTimer(retryMs);
    } else if (pendingKeys.size > 0) {
      firstPendingAt ??= Date.now();
      if (!isStopped) startTimer(idleMs);
    } else {
      report('idle');
    }
    return lastFailed;
  }

  /** Runs one batch, or waits for the one running; answers whether it failed. */
  function batch(): Promise<boolean> {
    if (isDisabled) return Promise.resolve(false);
    if (running) return running;
    if (pendingKeys.size === 0) return Promise.resolve(false);
    const started = execute().finally(() => {
      running = null;
    });
    running = started;
    return started;
  }

  return {
    add(key) {
      if (isDisabled) return;
      pendingKeys.add(key);
      if (isStopped) return;
      const now = Date.now();
      firstPendingAt ??= now;
      if (current !== 'error') report('busy');
      if (!running && !lastFailed) startTimer(Math.min(idleMs, firstPendingAt + maxWaitMs - now));
    },

    async drain(timeoutMs = DRAIN_TIMEOUT_MS) {
      if (isDisabled) return true;
      const deadline = Date.now() + timeoutMs;
      isStopped = false;
      clearTimer();
      while (Date.now() < deadline) {
        if (isDisabled) return true;
        if (running) {
          await settleWithin(running, deadline - Date.now());
          continue;
        }
        if (pendingKeys.size === 0) return true;
        lastFailed = false;
        clearTimer();
        let failed = false;
        await settleWithin(
          batch().then((answer) => {
            failed = answer;
          }),
          deadline - Date.now(),
        );
        if (failed) await pause(Math.min(DRAIN_RETRY_PAUSE_MS, deadline - Date.now()));
      }
      return isDisabled || (!running && pendingKeys.size === 0);
    },

    retry() {
      if (isDisabled) return;
      lastFailed = false;
      isStopped = false;
      startTimer(0);
    },

    status: () => current,
    pending: () => pendingKeys.size + (running ? 1 : 0),

    stop() {
      isStopped = true;
      clearTimer();
    },

    disable() {
      isDisabled = true;
      isStopped = true;
      clearTimer();
      pendingKeys = new Set();
      firstPendingAt = null;
    },

    disabled: () => isDisabled,
  };
}
