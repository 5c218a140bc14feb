// Moving a recording's file between case folders. A rename is tried first;
// across disks (an outside case folder) it fails and the file is copied
// instead, into a temporary file that is renamed into place, so a copy cut
// short never leaves a partial recording under the real name.
import { parentDir, tmpPathFor } from './atomicWrite';
import type { FolderFs } from './folderFs';
import { forgetFolder } from './madeFolders';

/**
 * Removes a file or folder when it is there. A folder is no longer taken as
 * made from then on, nor any folder under it, even when it was gone already.
 */
export async function removeIfPresent(fs: FolderFs, path: string, recursive = false): Promise<void> {
  forgetFolder(fs, path);
  if (await fs.exists(path)) await fs.remove(path, { recursive });
}

/** Moves `source` to `target`; nothing when the source is gone. Fails with the failure of the copy. */
export async function moveFile(fs: FolderFs, source: string, target: string): Promise<void> {
  if (!(await fs.exists(source))) return;
  await fs.mkdir(parentDir(target));
  try {
    await fs.rename(source, target);
    return;
  } catch {
    // Another disk, or a file held open: copy instead.
  }
  const tmp = tmpPathFor(target);
  try {
    await fs.copy(source, tmp);
    await fs.rename(tmp, target);
  } catch (failure) {
    await fs.remove(tmp).catch(() => undefined);
    throw failure;
  }
  await fs.remove(source);
}
