// The folder lock: a small file at the root names the window that owns the
// storage folder and is refreshed by a heartbeat. A lock whose heartbeat is
// more than 30 s old counts as free.
import { writeAtomic } from './atomicWrite';
import type { FolderFs } from './folderFs';
import { ROOT_MANIFEST_FILE } from './rootManifest';

export const LOCK_FILE = '.quovrant.lock';
export const HEARTBEAT_MS = 10000;
export const STALE_AFTER_MS = 30000;
export const SETTLE_MS = 150;

export interface FolderLock {
  /** The window that holds the folder. */
  instance: string;
  /** The computer that window runs on; "" when the file named none. */
  host: string;
  /** Time of the last write, in ms since the Unix epoch. */
  heartbeat: number;
}

export interface LockIdentity {
  instance: string;
  host: string;
}

export type LockProbe = { state: 'free' } | { state: 'held'; lock: FolderLock };

export interface LockCallbacks {
  /** Another window's lock was found: this window must stop writing. */
  onLost: (lock: FolderLock) => void;
  /** Called at the second failed heartbeat write in a row. */
  onHeartbeatError: (failure: unknown) => void;
  /** A heartbeat write went through again after onHeartbeatError. */
  onHeartbeatRecovered?: () => void;
}

export interface FolderLockHandle {
  /** Stops the heartbeat and leaves the file. */
  abandon(): void;
  /**
   * The folder takes writes again: when the lock's last write failed, it is
   * written at once rather than at the next heartbeat.
   */
  renew(): void;
  /**
   * Stops the heartbeat and removes the file while it is still this window's;
   * answers false when a lock of this window may be left behind (the folder
   * refused the removal, or is not there).
   */
  release(): Promise<boolean>;
}

export class LockRaceError extends Error {
  readonly by: FolderLock;

  constructor(by: FolderLock) {
    super('Folder quovr otworzyło w tej samej chwili inne okno aplikacji Morvenna.');
    this.name = 'LockRaceError';
    this.by = by;
  }
}

export function lockPath(root: string): string {
  return `${root}/${LOCK_FILE}`;
}

/** The lock file's content: compact JSON, fields in this order. */
export function lockText(lock: FolderLock): string {
  return JSON.stringify({ instance: lock.instance, host: lock.host, heartbeat: lock.heartbeat });
}

/** The lock a lock file's text holds, or null when it is not a lock. */
export function parseLock(text: string): FolderLock | null {
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return null;
  }
  if (typeof value !== 'object' || value === null) return null;
  const { instance, host, heartbeat } = value as Record<string, unknown>;
  if (typeof instance !== 'string' || typeof heartbeat !== 'number') return null;
  return { instance, host: host === undefined || host === null ? '' : String(host), heartbeat };
}

/** The lock in the root, or null when there is none or it is not a lock. */
export async function readLock(fs: FolderFs, root: string): Promise<FolderLock | null> {
  const path = lockPath(root);
  try {
    if (!(await fs.exists(path))) return null;
    return parseLock(await fs.readText(path));
  } catch {
    return null;
  }
}

export async function probeLock(fs: FolderFs, root: string, instance: string, now: number = Date.now()): Promise<LockProbe> {
  const lock = await readLock(fs, root);
  if (lock === null || lock.instance === instance || now - lock.heartbeat > STALE_AFTER_MS) return { state: 'free' };
  return { state: 'held', lock };
}

const pause = (ms: number) => new Promise<void>((done) => setTimeout(done, ms));

/** Whether the root holds its manifest; a failing look counts as no. */
function isRootThere(fs: FolderFs, root: string): Promise<boolean> {
  return fs.exists(`${root}/${ROOT_MANIFEST_FILE}`).catch(() => false);
}

function writeOwnLock(fs: FolderFs, root: string, identity: LockIdentity): Promise<void> {
  return writeAtomic(fs, lockPath(root), lockText({ instance: identity.instance, host: identity.host, heartbeat: Date.now() }));
}

/**
 * Takes the folder: writes this window's lock, waits the settle time and reads
 * it back. Of two windows taking the folder at once the later writer keeps
 * it; the other fails with `LockRaceError`.
 */
export async function acquireLock(
  fs: FolderFs,
  root: string,
  identity: LockIdentity,
  callbacks: LockCallbacks,
  settleMs: number = SETTLE_MS,
): Promise<FolderLockHandle> {
  await writeOwnLock(fs, root, identity);
  if (settleMs > 0) await pause(settleMs);
  const found = await readLock(fs, root);
  if (found !== null && found.instance !== identity.instance) throw new LockRaceError(found);
  return startHeartbeat(fs, root, identity, callbacks);
}

function startHeartbeat(fs: FolderFs, root: string, identity: LockIdentity, callbacks: LockCallbacks): FolderLockHandle {
  let stopped = false;
  let failures = 0;
  // The heartbeat in flight; beats never overlap, and release waits for it.
  let beating: Promise<void> | null = null;
  let releasing: Promise<boolean> | null = null;

  const stop = () => {
    stopped = true;
    clearInterval(timer);
  };

  const beat = async () => {
    const found = await readLock(fs, root);
    if (stopped) return;
    if (found !== null && found.instance !== identity.instance) {
      stop();
      report(() => callbacks.onLost(found));
      return;
    }
    // A lock deleted by hand is written again, but not into a folder without
    // the manifest: the root is gone (a drive pulled out) or an empty folder
    // stands in its place, and the lock belongs to the folder once it is back.
    if (found === null && !(await isRootThere(fs, root))) return;
    if (stopped) return;
    try {
      await writeOwnLock(fs, root, identity);
      if (failures >= 2) report(() => callbacks.onHeartbeatRecovered?.());
      failures = 0;
    } catch (failure) {
      failures += 1;
      if (failures === 2) report(() => callbacks.onHeartbeatError(failure));
    }
  };

  // A renewal asked for while a beat runs: that beat may have begun before the folder took writes again.
  let renewAfter = false;
  const startBeat = () => {
    beating = beat().finally(() => {
      beating = null;
      if (renewAfter && !stopped && failures > 0) startBeat();
      renewAfter = false;
    });
  };

  const timer = setInterval(() => {
    if (stopped || beating !== null) return;
    startBeat();
  }, HEARTBEAT_MS);

  return {
    abandon: stop,
    renew: () => {
      if (stopped || failures === 0) return;
      if (beating !== null) renewAfter = true;
      else startBeat();
    },
    release: () => {
      if (releasing !== null) return releasing;
      if (stopped) return Promise.resolve(true);
      stop();
      releasing = (async () => {
        if (beating !== null) await beating;
        const found = await readLock(fs, root);
        if (found !== null && found.instance !== identity.instance) return true;
        return fs.remove(lockPath(root)).then(
          () => true,
          () => false,
        );
      })();
      return releasing;
    },
  };
}

function report(call: () => void): void {
  try {
    call();
  } catch (failure) {
    console.error(failure);
  }
}
