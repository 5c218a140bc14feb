// The library's lists of images and recordings, and the version that makes an
// open library drawer read them again from the local database.
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';
import type { ImageRecord, MediaRecord } from '../model/registryRecords';

export interface LibraryState {
  /** Raised by one to make the open library drawer reload its lists. */
  version: number;
  /** Every image record except the posters of recordings; newest first. */
  images: ImageRecord[];
  /** Every recording record; newest first. */
  media: MediaRecord[];
}

export const libraryStore = createStore<LibraryState>()(() => ({ version: 0, images: [], media: [] }));

export function useLibrary<T>(selector: (state: LibraryState) => T): T {
  return useStore(libraryStore, selector);
}

/** After an image or archive import: the open drawer reads its lists again. */
export function bumpLibrary(): void {
  libraryStore.setState((state) => ({ version: state.version + 1 }));
}

/** Drops the images of a deleted case from the list. */
export function removeLibraryImages(ids: readonly string[]): void {
  const gone = new Set(ids);
  libraryStore.setState((state) => ({
    version: state.version + 1,
    images: state.images.filter((image) => !gone.has(image.id)),
  }));
}
