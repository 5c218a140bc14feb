// Where the desktop variant plugs in: the host's access to the case folder
// (null in a browser) and the state of writing changes to the folder.
import { createStore } from 'zustand/vanilla';
import { useStore } from 'zustand';
import type { MediaRecord } from './registryRecords';

/** The desktop host's access to the case folder, installed by the desktop start-up. */
export interface DesktopApi {
  /** The root folder's path as text. */
  rootPath: string;
  /** Cases whose folder was not found at load. */
  missing: { caseId: string; path: string }[];
  hasMediaFile(record: MediaRecord): Promise<boolean>;
  mediaFilePath(record: MediaRecord): string | null;
  readMediaBytes(record: MediaRecord): Promise<Uint8Array | ArrayBuffer>;
  /** Writes the file into the case's folder in slices of MEDIA_CHUNK_SIZE; an aborted signal stops it and leaves no file. */
  writeMediaFile(
    record: MediaRecord,
    blob: Blob,
    progress?: (written: number, total: number) => void,
    signal?: AbortSignal,
  ): Promise<void>;
  /** Removes the file of a recording whose record was not stored after all. */
  removeMediaFile(record: MediaRecord): Promise<void>;
  revealMedia(record: MediaRecord): Promise<void>;
  openUrl(address: string): Promise<void>;
  showFolder(path?: string): void;
  changeFolder(): Promise<void>;
  relinkCase(caseId: string): Promise<void>;
  defaultCaseFolder(caseName: string): string;
  displayPath(path: string): string;
  pickCaseFolder(): Promise<{ path: string; empty: boolean } | null>;
  assignCaseFolder(caseId: string, caseName: string, folder: { path: string; empty: boolean }): Promise<void>;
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
