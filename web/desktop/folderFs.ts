// The file-system adapter the case-folder storage works through. Paths are
// absolute texts; every member rejects with the host's error text. The host
// runs file commands on a pool of workers, so calls that are not awaited one
// after the other may complete in any order.
import { errorText } from './errorText';
import type { FileRead, FileWrite } from './fileBatch';
import { hostFs } from './hostFs';

export type { FileWrite };

/** One file of a several-file read: its bytes or its own error text. */
export type ManyRead = Exclude<FileRead, { kind: 'alone' }>;

export interface FolderEntry {
  name: string;
  /** True for a folder; a link is never followed, so a link to a folder is false. */
  dir: boolean;
}

export interface FolderFs {
  exists(path: string): Promise<boolean>;
  readText(path: string): Promise<string>;
  /** Creates or truncates the file. */
  writeText(path: string, text: string): Promise<void>;
  readBytes(path: string): Promise<Uint8Array>;
  /**
   * Several files in one request, where the service can: each path's bytes or
   * its own error, in order. Rejects only when the request as a whole fails.
   */
  readMany?(paths: readonly string[]): Promise<ManyRead[]>;
  /**
   * Several whole files in one request, where the service can: each written
   * to a temporary file beside it and renamed over it, and answered with null
   * or its own error text, in order. Their folders must exist. Rejects only
   * when the request as a whole fails.
   */
  writeMany?(files: readonly FileWrite[]): Promise<(string | null)[]>;
  /** Creates or truncates the file. */
  writeBytes(path: string, bytes: Uint8Array): Promise<void>;
  /** Adds to the end of an existing file; a missing file is an error. */
  appendBytes(path: string, bytes: Uint8Array): Promise<void>;
  copy(from: string, to: string): Promise<void>;
  /** Renames or moves a file or folder, replacing an existing file. */
  rename(from: string, to: string): Promise<void>;
  remove(path: string, options?: { recursive?: boolean }): Promise<void>;
  /** Always recursive: makes missing parents and succeeds on an existing folder. */
  mkdir(path: string): Promise<void>;
  list(path: string): Promise<FolderEntry[]>;
}

export function createFolderFs(service: typeof hostFs = hostFs): FolderFs {
  return {
    exists: (path) => service.exists(path),
    readText: (path) => service.readTextFile(path),
    writeText: (path, text) => service.writeTextFile(path, text),
    readBytes: (path) => service.readFile(path),
    readMany: async (paths) => {
      const reads = await service.readFiles(paths);
      return Promise.all(
        reads.map((read, index): ManyRead | Promise<ManyRead> =>
          read.kind !== 'alone'
            ? read
            : service.readFile(paths[index]).then(
                (bytes): ManyRead => ({ kind: 'bytes', bytes }),
                (failure: unknown): ManyRead => ({ kind: 'error', error: errorText(failure) }),
              ),
        ),
      );
    },
    writeMany: (files) => service.writeFiles(files),
    writeBytes: (path, bytes) => service.writeFile(path, bytes),
    // The host never creates a file it is asked to append to.
    appendBytes: (path, bytes) => service.writeFile(path, bytes, { append: true }),
    copy: (from, to) => service.copyFile(from, to),
    rename: (from, to) => service.rename(from, to),
    remove: (path, options = {}) => service.remove(path, { recursive: options.recursive ?? false }),
    mkdir: (path) => service.mkdir(path, { recursive: true }),
    list: async (path) => (await service.readDir(path)).map((entry) => ({ name: entry.name, dir: entry.isDirectory })),
  };
}
