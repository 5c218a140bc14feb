// Where the desktop variant plugs in: the host's access to the case folder
// (null in a browser) and the state of writing changes to the folder.
import { createStore } from 'zustand/vanilla';
import { useStore } from 'zustand';
import type { MediaRecord } from './registryRecords';

/** The members of the desktop host's folder access that the record core uses. */
export interface DesktopApi {
  rootPath: string;
  hasMediaFile(record: MediaRecord): Promise<boolean>;
  mediaFilePath(record: MediaRecord): string | null;
  readMediaBytes(record: MediaRecord): Promise<Uint8Array | ArrayBuffer>;
  writeMediaFile(
    record: MediaRecord,
    blob: Blob,
    progress?: (written: number, total: number) => void,
  ): Promise<void>;
  openUrl(address: string): Promise<void>;
}

export type FolderStatus = 'idle' | 'busy' | 'error';

export interface StorageBackendState {
  api: DesktopApi | null;
  folderStatus: FolderStatus;
}

export const storageBackendStore = createStore<StorageBackendState>(() => ({ api: null, folderStatus: 'idle' }));

export function useStorageBackend<T>(selector: (state: StorageBackendState) => T): T {
  return useStore(storageBackendStore, selector);
}
