// Reads the library's lists from the local database into the store.
import { newestFirst, withoutPosters } from '../media/libraryOrder';
import { libraryStore } from '../media/libraryStore';
import type { ImageRecord, MediaRecord } from '../model/registryRecords';
import { dbLoadImages, dbLoadMedia } from '../model/persistence';

export interface LibrarySources {
  images(): Promise<ImageRecord[]>;
  media(): Promise<MediaRecord[]>;
}

const database: LibrarySources = { images: dbLoadImages, media: dbLoadMedia };

/**
 * Reads both lists in parallel and sets them in one store update, unless
 * `isCurrent` says by then that a newer read or an unmount has superseded
 * this one. A failed read leaves the lists as they were.
 */
export async function loadLibraryLists(isCurrent: () => boolean, sources: LibrarySources = database): Promise<void> {
  let images: ImageRecord[];
  let media: MediaRecord[];
  try {
    [images, media] = await Promise.all([sources.images(), sources.media()]);
  } catch (error) {
    console.warn('Nie udało się wczytać biblioteki', error);
    return;
  }
  if (!isCurrent()) return;
  libraryStore.setState({ images: newestFirst(withoutPosters(images, media)), media: newestFirst(media) });
}
