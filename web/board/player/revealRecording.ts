// Showing a recording's file in the system file manager (desktop host only).
import type { MediaRecord } from '../../model/registryRecords';
import { storageBackendStore } from '../../model/storageBackendStore';
import { workspaceStore } from '../../model/workspaceStore';

export const REVEAL_FAILED_MESSAGE = 'Nie udało się pokazać pliku w folderze.';

/** Any failure (no desktop host, no case folder, a refusal of the host) becomes the error toast. */
export async function revealRecording(record: MediaRecord): Promise<void> {
  try {
    const api = storageBackendStore.getState().api;
    if (api === null) throw new Error('Brak folderu quovr');
    await api.revealMedia(record);
  } catch (failure) {
    console.warn('Nie udało się pokazać nagrania w folderze', failure);
    workspaceStore.getState().toast('error', REVEAL_FAILED_MESSAGE);
  }
}
