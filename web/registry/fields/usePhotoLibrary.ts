// The photo field's library grid: every stored image but the recordings'
// posters, newest first, loaded again each time the grid opens.
import { useEffect, useState } from 'react';
import { newestFirst, withoutPosters } from '../../media/libraryOrder';
import { dbLoadImages, dbLoadMedia } from '../../model/persistence';
import type { ImageRecord } from '../../model/registryRecords';

const NO_IMAGES: readonly ImageRecord[] = Object.freeze([]);

/** The list shown while the grid is open; a load that ends after it closed is dropped, a failed one keeps the list. */
export function usePhotoLibrary(isOpen: boolean): readonly ImageRecord[] {
  const [images, setImages] = useState<readonly ImageRecord[]>(NO_IMAGES);
  useEffect(() => {
    if (!isOpen) return undefined;
    let isCurrent = true;
    Promise.all([dbLoadImages(), dbLoadMedia()]).then(
      ([stored, media]) => {
        if (isCurrent) setImages(newestFirst(withoutPosters(stored, media)));
      },
      (error: unknown) => console.warn('Nie udało się wczytać biblioteki zdjęć', error),
    );
    return () => {
      isCurrent = false;
    };
  }, [isOpen]);
  return images;
}
