// The decoded picture of a stored image for a canvas card, shared with every
// other view of the same image (boardImages).
import { useCallback, useSyncExternalStore } from 'react';
import { boardImage, holdBoardImage } from './boardImages';

const holdNothing = (): (() => void) => () => undefined;

/** The decoded image of an image record, or null (no id, not loaded yet, missing or unreadable). */
export function useBoardImage(imageId: string | null | undefined): HTMLImageElement | null {
  const subscribe = useCallback(
    (onChange: () => void) => (imageId ? holdBoardImage(imageId, onChange) : holdNothing()),
    [imageId],
  );
  const snapshot = useCallback(() => (imageId ? boardImage(imageId) : null), [imageId]);
  return useSyncExternalStore(subscribe, snapshot);
}
