// Storing recordings and turning them into addresses a player can load, in the
// browser (bytes in the database) and the desktop variant (bytes in the case folder).
import { bumpMediaVersion, cachedObjectUrl } from './objectUrls';
import { dbPutMedia } from './persistence';
import type { MediaRecord } from './registryRecords';
import { createSlot } from './slot';
import { storageBackendStore } from './storageBackendStore';
import { workspaceStore } from './workspaceStore';

/** The slice size in which the desktop host writes a recording's file. */
export const MEDIA_CHUNK_SIZE = 8388608;

type FileAddress = (path: string) => string;
const fileAddress = createSlot<FileAddress>('setMediaFileAddress', { desktopOnly: true });

/**
 * Installed by the desktop start-up: the host's conversion of a file path into
 * a local-file address. Without it the bytes are read and served as a blob.
 */
export function setMediaFileAddress(convert: FileAddress | null): () => void {
  return fileAddress.set(convert);
}

function withoutBlob(record: MediaRecord): MediaRecord {
  const { blob: _blob, ...rest } = record;
  return rest;
}

export async function resolveMediaUrl(record: MediaRecord): Promise<string | null> {
  const api = storageBackendStore.getState().api;
  if (api === null) return record.blob ? cachedObjectUrl(record.id, () => record.blob as Blob) : null;
  const exists = await api.hasMediaFile(record).catch(() => false);
  if (!exists) return null;
  const path = api.mediaFilePath(record);
  if (path === null) return null;
  const toAddress = fileAddress.get();
  if (toAddress !== undefined) return toAddress(path);
  return cachedObjectUrl(record.id, async () => {
    const bytes = await api.readMediaBytes(record);
    return new Blob([bytes as BlobPart], { type: record.mime });
  });
}

/**
 * Stores the recording's record and its bytes, both or neither: in the desktop
 * variant a file whose record could not be stored is removed again. Once
 * `signal` is aborted nothing more is stored and the call fails.
 */
export async function storeMediaFile(
  record: MediaRecord,
  blob: Blob,
  progress?: (written: number, total: number) => void,
  signal?: AbortSignal,
): Promise<MediaRecord> {
  const api = storageBackendStore.getState().api;
  if (api !== null) {
    const stored = withoutBlob(record);
    await workspaceStore.getState().flushSaves();
    signal?.throwIfAborted();
    await api.writeMediaFile(stored, blob, progress, signal);
    try {
      signal?.throwIfAborted();
      await dbPutMedia(stored);
    } catch (failure) {
      // Without its record the file would lie in the case folder unknown to the page.
      await api.removeMediaFile(stored).catch((again: unknown) => console.warn('Nie usunięto pliku nagrania bez rekordu', stored.id, again));
      throw failure;
    }
    bumpMediaVersion();
    return stored;
  }
  signal?.throwIfAborted();
  const stored: MediaRecord = { ...record, blob };
  await dbPutMedia(stored);
  bumpMediaVersion();
  progress?.(blob.size, blob.size);
  return stored;
}

export function openExternalUrl(address: string): void {
  const api = storageBackendStore.getState().api;
  if (api !== null) {
    api.openUrl(address).catch((error: unknown) => console.warn('Nie udało się otworzyć adresu', error));
    return;
  }
  window.open(address, '_blank', 'noopener');
}
