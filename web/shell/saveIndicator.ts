import type { SaveStatus } from '../model/workspaceTypes';
import type { FolderStatus } from '../model/storageBackendStore';

export const SAVE_STATUS_LABELS: Readonly<Record<SaveStatus, string>> = Object.freeze({
  saved: 'Zapisano',
  saving: 'Zapisywanie…',
  error: 'Błąd zapisu',
});

/** The status the top bar shows: the workspace's saves, the folder's writes and the running imports together. */
export function combinedSaveStatus(saveStatus: SaveStatus, folderStatus: FolderStatus, importing = false): SaveStatus {
  if (saveStatus === 'error' || folderStatus === 'error') return 'error';
  if (saveStatus === 'saving' || folderStatus === 'busy' || importing) return 'saving';
  return 'saved';
}
