// The decoded picture of a stored image for a canvas card. Each load counts
// with the page's image-load counter, so a PNG export waits for it.
import { useEffect, useState } from 'react';
import { loadImageUrl } from '../media/imageUrls';
import { beginImageLoad } from '../maps/imageLoads';

function decode(url: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => resolve(image);
    image.onerror = () => reject(new Error(`Nie udało się wczytać obrazu ${url}`));
    image.src = url;
  });
}

/** The decoded image of an image record, or null (no id, not loaded yet, missing or unreadable). */
export function useBoardImage(imageId: string | null | undefined): HTMLImageElement | null {
  const [loaded, setLoaded] = useState<{ id: string; image: HTMLImageElement } | null>(null);

  useEffect(() => {
    if (!imageId) return undefined;
    let current = true;
    const release = beginImageLoad();
    void (async () => {
      try {
        const url = await loadImageUrl(imageId);
        if (!current) return;
        if (url === null) {
          release();
          return;
        }
        const image = await decode(url);
        if (!current) return;
        setLoaded({ id: imageId, image });
        // The card draws the picture in the render this causes; the export waits for that.
        setTimeout(release, 0);
      } catch {
        release();
      }
    })();
    return () => {
      current = false;
      release();
    };
  }, [imageId]);

  return loaded !== null && loaded.id === imageId ? loaded.image : null;
}
