// Whether the storage root is still the folder this window opened. A drive
// pulled out, a network share gone or the folder renamed or removed leaves
// either nothing at the root's path or an empty folder beneath (a mount
// point): writing there would scatter the changes over the wrong disk and
// leave them out of the folder once it is back. So before the window writes
// it looks: the root must hold its manifest and no other window's lock.
import { FolderGoneError } from './folderGone';
import type { FolderFs } from './folderFs';
import { lockPath, parseLock, type FolderLock } from './folderLock';
import { ROOT_MANIFEST_FILE } from './rootManifest';

export interface RootGuard {
  /**
   * Resolves when the root is the folder this window opened; fails with
   * FolderGoneError when it is not, or with the file service's failure when
   * that cannot be told.
   */
  check(): Promise<void>;
}

export interface RootGuardOptions {
  /** The plain adapter: the root's own files are never routed. */
  fs: FolderFs;
  root: string;
  /** This window's lock; without it any lock passes. */
  instance?: string;
  /** Another window's lock was found: it has taken the folder. */
  onTaken?: (lock: FolderLock) => void;
}

/** The root's manifest and lock, read in one request where the service can. */
async function readRootMarks(fs: FolderFs, root: string): Promise<{ manifest: boolean; lock: string | null }> {
  const paths = [`${root}/${ROOT_MANIFEST_FILE}`, lockPath(root)];
  if (fs.readMany !== undefined) {
    const [manifest, lock] = await fs.readMany(paths);
    return { manifest: manifest.kind === 'bytes', lock: lock.kind === 'bytes' ? new TextDecoder().decode(lock.bytes) : null };
  }
  const manifest = await fs.exists(paths[0]);
  const lock = (await fs.exists(paths[1])) ? await fs.readText(paths[1]).catch(() => null) : null;
  return { manifest, lock };
}

export function createRootGuard(options: RootGuardOptions): RootGuard {
  const { fs, root } = options;
  return {
    async check() {
      const marks = await readRootMarks(fs, root);
      if (!marks.manifest) throw new FolderGoneError(root);
      const lock = marks.lock === null ? null : parseLock(marks.lock);
      if (lock !== null && options.instance !== undefined && lock.instance !== options.instance) {
        options.onTaken?.(lock);
        throw new FolderGoneError(root);
      }
    },
  };
}

/** True when `path` is the root or a folder above it. */
function isRootOrAbove(path: string, root: string): boolean {
  return path === root || root.startsWith(`${path}/`);
}

/**
 * The adapter through which the open folder is written: it makes a folder
 * inside the root only while the root is the folder this window opened, and
 * never makes the root itself or a folder above it (a root that is there
 * needs no making; one that is gone must not be made again elsewhere).
 * Folders outside the root (case folders kept elsewhere) pass as they are.
 */
export function guardFolders(inner: FolderFs, root: string, guard: RootGuard): FolderFs {
  const guarded: FolderFs = {
    exists: (path) => inner.exists(path),
    readText: (path) => inner.readText(path),
    writeText: (path, text) => inner.writeText(path, text),
    readBytes: (path) => inner.readBytes(path),
    writeBytes: (path, bytes) => inner.writeBytes(path, bytes),
    appendBytes: (path, bytes) => inner.appendBytes(path, bytes),
    copy: (from, to) => inner.copy(from, to),
    rename: (from, to) => inner.rename(from, to),
    remove: (path, options) => inner.remove(path, options),
    list: (path) => inner.list(path),
    async mkdir(path) {
      if (isRootOrAbove(path, root)) return guard.check();
      if (path.startsWith(`${root}/`)) await guard.check();
      return inner.mkdir(path);
    },
  };
  if (inner.readMany !== undefined) guarded.readMany = inner.readMany.bind(inner);
  if (inner.writeMany !== undefined) guarded.writeMany = inner.writeMany.bind(inner);
  return guarded;
}
