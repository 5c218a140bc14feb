import { useEffect } from 'react';

/** Closes an open dialog whose record is no longer in its store. */
export function useCloseWhenGone(openId: string | null, exists: boolean, close: () => void): void {
  useEffect(() => {
    if (openId !== null && !exists) close();
  }, [openId, exists, close]);
}
