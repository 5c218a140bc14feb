// The storage folder's file-system adapter over Node's own file system, for
// measuring the loader and the mirror without the host. Set `durable` and it
// flushes to disk what the host's file service flushes: a renamed entry
// before the rename and the folders after it, a copy before it is put in
// place and its folder after; left unset, it flushes nothing.
import { dirname } from 'node:path';
import { appendFile, copyFile, mkdir, open, readdir, readFile, rename, rm, stat, writeFile } from 'node:fs/promises';
import type { FolderFs } from '../../web/desktop/folderFs';

export type NodeFolderFs = FolderFs & { durable: boolean };

/** fsync of a file or folder, as the host's flush: one that cannot be opened is passed over. */
async function flush(path: string): Promise<void> {
  const handle = await open(path, 'r').catch(() => null);
  if (handle === null) return;
  try {
    await handle.sync();
  } finally {
    await handle.close();
  }
}

export function nodeFolderFs(): NodeFolderFs {
  const adapter: NodeFolderFs = {
    durable: false,
    exists: (path) => stat(path).then(() => true, () => false),
    readText: (path) => readFile(path, 'utf8'),
    writeText: (path, text) => writeFile(path, text, 'utf8'),
    readBytes: async (path) => new Uint8Array(await readFile(path)),
    writeBytes: (path, bytes) => writeFile(path, bytes),
    appendBytes: (path, bytes) => appendFile(path, bytes, { flag: 'r+' }).then(() => undefined),
    copy: async (from, to) => {
      await copyFile(from, to);
      if (!adapter.durable) return;
      await flush(to);
      await flush(dirname(to));
    },
    rename: async (from, to) => {
      if (adapter.durable) await flush(from);
      await rename(from, to);
      if (!adapter.durable) return;
      await flush(dirname(to));
      if (dirname(from) !== dirname(to)) await flush(dirname(from));
    },
    remove: (path, options = {}) => rm(path, { recursive: options.recursive ?? false }),
    mkdir: (path) => mkdir(path, { recursive: true }).then(() => undefined),
    list: async (path) => (await readdir(path, { withFileTypes: true })).map((entry) => ({ name: entry.name, dir: entry.isDirectory() })),
  };
  return adapter;
}
