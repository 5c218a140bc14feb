// The thumbnail address of a stored image for a view: a made thumbnail at
// once, otherwise null. While the view is near the visible part of its list
// the thumbnail is asked for (urgently while it is in sight), and its arrival
// re-renders the view. A view that stops wanting it (scrolled away,
// unmounted, moved on to another image) withdraws its request.
import { useEffect, useReducer } from 'react';
import type { Nearness } from '../ui/useNearViewport';
import { peekThumbUrl, requestThumbUrl } from './imageThumbs';

export function useImageThumb(imageId: string | null | undefined, nearness: Nearness): string | null {
  const [, rerender] = useReducer((count: number) => count + 1, 0);
  const made = imageId ? peekThumbUrl(imageId) : undefined;

  useEffect(() => {
    if (!imageId || made !== undefined || nearness === 'far') return undefined;
    let isCurrent = true;
    const request = requestThumbUrl(imageId, nearness === 'visible');
    // The made address is kept by the maker, read on the next render.
    void request.promise.then((url) => {
      if (isCurrent && url !== null) rerender();
    });
    return () => {
      isCurrent = false;
      request.cancel();
    };
  }, [imageId, made, nearness]);

  return made ?? null;
}
