// The object address of a stored image for a view: a cached address at once,
// otherwise null until it is loaded, and then a re-render.
import { useEffect, useReducer } from 'react';
import { peekObjectUrl } from '../model/objectUrls';
import { loadImageUrl } from './imageUrls';

export function useImageUrl(imageId: string | null | undefined): string | null {
  const [, rerender] = useReducer((count: number) => count + 1, 0);
  const cached = imageId ? peekObjectUrl(imageId) : undefined;

  useEffect(() => {
    if (!imageId || cached !== undefined) return undefined;
    let isCurrent = true;
    // The loaded address lands in the shared cache, read on the next render.
    void loadImageUrl(imageId).then((url) => {
      if (isCurrent && url !== null) rerender();
    });
    return () => {
      isCurrent = false;
    };
  }, [imageId, cached]);

  return cached ?? null;
}
