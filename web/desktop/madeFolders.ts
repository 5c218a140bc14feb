// The folders each file-system adapter has made, so that a folder is made
// once rather than before every write, and the one place that forgets them
// when a folder goes away (a case folder deleted, a virtual folder routed
// elsewhere): no write trusts a folder that is gone.
import type { FolderFs } from './folderFs';

// Folders made through each adapter; dropped with the adapter.
const madeFolders = new WeakMap<FolderFs, Set<string>>();

function madeThrough(fs: FolderFs): Set<string> {
  let made = madeFolders.get(fs);
  if (!made) {
    made = new Set();
    madeFolders.set(fs, made);
  }
  return made;
}

/** Makes the folder (recursively) unless this adapter already made it. */
export async function ensureDir(fs: FolderFs, folder: string): Promise<void> {
  if (folder === '') return;
  const made = madeThrough(fs);
  if (made.has(folder)) return;
  await fs.mkdir(folder);
  made.add(folder);
}

/**
 * Forgets the folder and every folder under it as made through this adapter:
 * the next write into any of them makes its folder first.
 */
export function forgetFolder(fs: FolderFs, folder: string): void {
  const made = madeFolders.get(fs);
  if (made === undefined) return;
  const inside = `${folder}/`;
  for (const known of made) if (known === folder || known.startsWith(inside)) made.delete(known);
}
