// Examining a folder the user chose: what it holds, where it lies, and
// whether it can serve as the storage root.
import type { AskOptions } from './askOptions';
import type { FolderEntry, FolderFs } from './folderFs';
import { readRootManifest } from './rootManifest';

export const ROOT_PICK_TITLE = 'Wybierz folder quovr';
export const ROOT_SUBFOLDER = 'Morvenna';

export const NOT_EMPTY_PROMPT: AskOptions = {
  title: 'Folder nie jest pusty',
  text: `Folder nie jest pusty. Utworzyć quovra w podfolderze „${ROOT_SUBFOLDER}”?`,
  buttons: ['Anuluj', 'Utwórz podfolder'],
  cancel: 0,
};

/** The folder's entries whose names do not begin with ".". */
export async function listVisible(fs: FolderFs, folder: string): Promise<FolderEntry[]> {
  return (await fs.list(folder)).filter((entry) => !entry.name.startsWith('.'));
}

/** True when the path is the folder itself or lies inside it. */
export function isInsideFolder(path: string, folder: string): boolean {
  return path === folder || path.startsWith(`${folder}/`) || path.startsWith(`${folder}\\`);
}

/** The last segment of a path; the whole text when nothing is left after the trailing separators. */
export function baseName(path: string): string {
  const trimmed = path.replace(/[/\\]+$/, '');
  if (trimmed === '') return path;
  const cut = Math.max(trimmed.lastIndexOf('/'), trimmed.lastIndexOf('\\'));
  return trimmed.slice(cut + 1);
}

/** The path with its trailing separators cut, unless that leaves nothing. */
export function withoutTrailingSeparators(path: string): string {
  const trimmed = path.replace(/[/\\]+$/, '');
  return trimmed === '' ? path : trimmed;
}

/**
 * The storage root a chosen folder gives: the folder itself when it already
 * holds this application's manifest or shows no entries; otherwise, when the
 * user agrees, a new subfolder "Morvenna" inside it; else none.
 */
export async function usableRoot(
  fs: FolderFs,
  ask: (options: AskOptions) => Promise<number>,
  folder: string,
): Promise<string | null> {
  if ((await readRootManifest(fs, folder)) !== null) return folder;
  if ((await listVisible(fs, folder)).length === 0) return folder;
  if ((await ask(NOT_EMPTY_PROMPT)) !== 1) return null;
  const subfolder = `${withoutTrailingSeparators(folder)}/${ROOT_SUBFOLDER}`;
  await fs.mkdir(subfolder);
  return subfolder;
}
