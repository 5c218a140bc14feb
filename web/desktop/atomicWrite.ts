// Atomic writes: a file of the case folder is written to a temporary file
// beside its target and then renamed over it, so the target always holds
// either its old or its new content. A failed write or rename leaves no
// temporary file.
import { newId } from '../model/recordHelpers';
import type { FileWrite, FolderFs } from './folderFs';
import { FolderGoneError } from './folderGone';
import { ensureDir, forgetFolder } from './madeFolders';
import { inPool } from './readAhead';

export const RENAME_ATTEMPTS = 3;
export const TMP_SUFFIX = '.tmp';

/**
 * The temporary file of one write: "<path>.<8 random hex digits>.tmp". Each
 * write has its own, so two writers of one file (two windows taking the
 * folder lock at the same instant) never overwrite or rename away each
 * other's; readers skip it by its ".tmp" ending.
 */
export function tmpPathFor(path: string): string {
  return `${path}.${newId().slice(0, 8)}${TMP_SUFFIX}`;
}

/**
 * A failure of writing or renaming the temporary file `tmp`, told of the file
 * the user knows: the host's "Nie udało się <what> <tmp>: <reason>" becomes
 * "Nie udało się zapisać pliku <path>: <reason>", and any other mention of
 * `tmp` names `path`. A failure that does not name `tmp` stays as it is; a
 * text stays a text, an error becomes an error with the first as its cause.
 */
export function toldOfTarget(failure: unknown, tmp: string, path: string): unknown {
  const text = failure instanceof Error ? failure.message : typeof failure === 'string' ? failure : null;
  if (text === null || !text.includes(tmp)) return failure;
  const reasonAt = text.indexOf(`${tmp}: `);
  const told =
    reasonAt < 0 ? text.replaceAll(tmp, path) : `Nie udało się zapisać pliku ${path}: ${text.slice(reasonAt + tmp.length + 2)}`;
  return failure instanceof Error ? new Error(told, { cause: failure }) : told;
}

/** The text before the last "/", or "" when there is none. */
export function parentDir(path: string): string {
  const slash = path.lastIndexOf('/');
  return slash < 0 ? '' : path.slice(0, slash);
}

/** The pause before another rename attempt: 50 ms plus up to 100 ms. */
export function renameRetryDelay(random: () => number = Math.random): number {
  return 50 + random() * 100;
}

const pause = (ms: number) => new Promise<void>((done) => setTimeout(done, ms));

/** Renames, trying up to RENAME_ATTEMPTS times; fails with the first failure. */
async function renameOver(fs: FolderFs, from: string, to: string): Promise<void> {
  let first: unknown;
  for (let attempt = 1; ; attempt += 1) {
    try {
      await fs.rename(from, to);
      return;
    } catch (failure) {
      if (attempt === 1) first = failure;
      if (attempt >= RENAME_ATTEMPTS) throw first;
    }
    await pause(renameRetryDelay());
  }
}

async function removeQuietly(fs: FolderFs, path: string): Promise<void> {
  await fs.remove(path).catch(() => undefined);
}

async function folderIsGone(fs: FolderFs, folder: string): Promise<boolean> {
  if (folder === '') return false;
  try {
    return !(await fs.exists(folder));
  } catch {
    return false;
  }
}

/**
 * The failure a write that found its folder gone ends with: the first one,
 * unless the folder was not made again because the storage folder itself is
 * gone, which is what the user must read.
 */
const firstOr = (failure: unknown, again: unknown): unknown => (again instanceof FolderGoneError ? again : failure);

/**
 * Makes the folder unless this adapter made it already, then runs the write
 * into it. When the write fails because the folder is gone (deleted since it
 * was made, behind this adapter's back), the folder is made again and the
 * write runs once more. Fails with the first failure (see firstOr).
 */
async function intoFolder(fs: FolderFs, folder: string, write: () => Promise<void>): Promise<void> {
  await ensureDir(fs, folder);
  try {
    await write();
  } catch (failure) {
    forgetFolder(fs, folder);
    if (!(await folderIsGone(fs, folder))) throw failure;
    try {
      await ensureDir(fs, folder);
      await write();
    } catch (again) {
      throw firstOr(failure, again);
    }
  }
}

/** Writes the data to a temporary file and renames it over `path`, in a folder that must exist. */
async function writeThroughTemporary(fs: FolderFs, path: string, data: string | Uint8Array): Promise<void> {
  const tmp = tmpPathFor(path);
  try {
    await (typeof data === 'string' ? fs.writeText(tmp, data) : fs.writeBytes(tmp, data));
    await renameOver(fs, tmp, path);
  } catch (failure) {
    await removeQuietly(fs, tmp);
    throw toldOfTarget(failure, tmp, path);
  }
}

/**
 * Writes text (as UTF-8) or bytes to `path` through a temporary file, making
 * its folder again when it vanished.
 */
export async function writeAtomic(fs: FolderFs, path: string, data: string | Uint8Array): Promise<void> {
  await intoFolder(fs, parentDir(path), () => writeThroughTemporary(fs, path, data));
}

/** Files in one several-file write, and their bytes at most: well inside what the host takes. */
export const FILES_PER_WRITE = 32;
export const BYTES_PER_WRITE = 4 * 1024 * 1024;
/** Several-file writes in flight at once. */
export const WRITE_REQUESTS_IN_FLIGHT = 4;

const sizeOf = (data: string | Uint8Array) => (typeof data === 'string' ? data.length * 3 : data.length);

/** The files in requests of at most FILES_PER_WRITE files and BYTES_PER_WRITE bytes; a larger file alone. */
function inRequests(indices: readonly number[], files: readonly FileWrite[]): number[][] {
  const requests: number[][] = [];
  let bytes = 0;
  for (const index of indices) {
    const size = sizeOf(files[index].data);
    const last = requests.at(-1);
    if (last === undefined || last.length >= FILES_PER_WRITE || bytes + size > BYTES_PER_WRITE) {
      requests.push([index]);
      bytes = size;
    } else {
      last.push(index);
      bytes += size;
    }
  }
  return requests;
}

/**
 * Writes several files, each as writeAtomic writes it, through the adapter's
 * `writeMany`: many files per request, a few requests at once. Answers each
 * file's failure, or undefined when it was written, in the files' order.
 * A file that failed because its folder was deleted since this adapter made
 * it is written once more, alone, after its folder is made again.
 */
export async function writeAtomicMany(fs: FolderFs, files: readonly FileWrite[]): Promise<unknown[]> {
  const writeMany = fs.writeMany?.bind(fs);
  if (writeMany === undefined) throw new TypeError('Ten dostęp do plików nie zapisuje kilku plików naraz.');
  const failures = new Array<unknown>(files.length).fill(undefined);
  const folders = [...new Set(files.map((file) => parentDir(file.path)))];
  const folderFailures = new Map<string, unknown>();
  await Promise.all(folders.map((folder) => ensureDir(fs, folder).catch((failure: unknown) => void folderFailures.set(folder, failure))));
  const ready: number[] = [];
  files.forEach((file, index) => {
    const failure = folderFailures.get(parentDir(file.path));
    if (failure !== undefined) failures[index] = failure;
    else ready.push(index);
  });
  // Files of one folder go together, so that a request flushes few folders.
  const inFolder = new Map<string, number[]>();
  for (const index of ready) {
    const folder = parentDir(files[index].path);
    const group = inFolder.get(folder);
    if (group === undefined) inFolder.set(folder, [index]);
    else group.push(index);
  }
  const byFolder = [...inFolder.values()].flat();
  await inPool(inRequests(byFolder, files), WRITE_REQUESTS_IN_FLIGHT, async (request) => {
    let answers: unknown[];
    try {
      answers = await writeMany(request.map((index) => files[index]));
    } catch (failure) {
      answers = request.map(() => failure);
    }
    await Promise.all(
      request.map(async (index, at) => {
        const failure = answers[at];
        if (failure === null) return;
        const { path, data } = files[index];
        const folder = parentDir(path);
        forgetFolder(fs, folder);
        if (!(await folderIsGone(fs, folder))) {
          failures[index] = failure;
          return;
        }
        try {
          await ensureDir(fs, folder);
          await writeThroughTemporary(fs, path, data);
        } catch (again) {
          failures[index] = firstOr(failure, again);
        }
      }),
    );
  });
  return failures;
}

/**
 * Writes a large blob through a temporary file in slices of `chunkSize`
 * bytes; `progress` hears (bytes written, total) after each slice. A folder
 * that vanished is made again and the whole file written once more, as
 * writeAtomic does. Once `signal` is aborted no further slice is written
 * and the target is left as it was.
 */
export async function writeChunked(
  fs: FolderFs,
  path: string,
  blob: Blob,
  chunkSize: number,
  progress?: (written: number, total: number) => void,
  signal?: AbortSignal,
): Promise<void> {
  if (!(chunkSize >= 1)) throw new RangeError(`Niepoprawny rozmiar części zapisu: ${chunkSize}.`);
  const tmp = tmpPathFor(path);
  try {
    await intoFolder(fs, parentDir(path), async () => {
      signal?.throwIfAborted();
      await fs.writeBytes(tmp, new Uint8Array(0));
      for (let offset = 0; offset < blob.size; offset += chunkSize) {
        signal?.throwIfAborted();
        const end = Math.min(offset + chunkSize, blob.size);
        await fs.appendBytes(tmp, new Uint8Array(await blob.slice(offset, end).arrayBuffer()));
        progress?.(end, blob.size);
      }
      signal?.throwIfAborted();
      await renameOver(fs, tmp, path);
    });
  } catch (failure) {
    await removeQuietly(fs, tmp);
    throw toldOfTarget(failure, tmp, path);
  }
}
