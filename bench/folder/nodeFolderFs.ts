// The storage folder's file-system adapter over Node's own file system, for
// measuring the loader and the mirror without the host.
import { appendFile, copyFile, mkdir, readdir, readFile, rename, rm, stat, writeFile } from 'node:fs/promises';
import type { FolderFs } from '../../web/desktop/folderFs';

export function nodeFolderFs(): FolderFs {
  return {
    exists: (path) => stat(path).then(() => true, () => false),
    readText: (path) => readFile(path, 'utf8'),
    writeText: (path, text) => writeFile(path, text, 'utf8'),
    readBytes: async (path) => new Uint8Array(await readFile(path)),
    writeBytes: (path, bytes) => writeFile(path, bytes),
    appendBytes: (path, bytes) => appendFile(path, bytes, { flag: 'r+' }).then(() => undefined),
    copy: (from, to) => copyFile(from, to),
    rename: (from, to) => rename(from, to),
    remove: (path, options = {}) => rm(path, { recursive: options.recursive ?? false }),
    mkdir: (path) => mkdir(path, { recursive: true }).then(() => undefined),
    list: async (path) => (await readdir(path, { withFileTypes: true })).map((entry) => ({ name: entry.name, dir: entry.isDirectory() })),
  };
}
