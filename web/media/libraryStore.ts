// The library's lists of images and recordings, the version that makes an
// open library drawer read them again from the local database, and the
// filters of the persons and places drawers. Nothing here is persisted: the
// filters start empty at every start of the page.
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';
import type { ImageRecord, MediaRecord, PlaceCategory } from '../model/registryRecords';

export interface PersonFilter {
  /** Only the persons the open document's case uses. */
  onlyCase: boolean;
  /** A family as listed, empty for every family. */
  family: string;
}

export interface PlaceFilter {
  /** Only the places the open document's case uses. */
  onlyCase: boolean;
  /** A place category, empty for every category. */
  category: PlaceCategory | '';
}

export interface LibraryState {
  /** Raised by one to make the open library drawer reload its lists. */
  version: number;
  /** Every image record except the posters of recordings; newest first. */
  images: ImageRecord[];
  /** Every recording record; newest first. */
  media: MediaRecord[];
  personFilter: PersonFilter;
  placeFilter: PlaceFilter;
}

export const libraryStore = createStore<LibraryState>()(() => ({
  version: 0,
  images: [],
  media: [],
  personFilter: { onlyCase: false, family: '' },
  placeFilter: { onlyCase: false, category: '' },
}));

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

export function setPersonFilter(patch: Partial<PersonFilter>): void {
  libraryStore.setState((state) => ({ personFilter: { ...state.personFilter, ...patch } }));
}

export function setPlaceFilter(patch: Partial<PlaceFilter>): void {
  libraryStore.setState((state) => ({ placeFilter: { ...state.placeFilter, ...patch } }));
}
