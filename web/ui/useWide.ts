import { useSyncExternalStore } from 'react';
import { isWideWidth } from './drawers';

function subscribeResize(listener: () => void): () => void {
  window.addEventListener('resize', listener);
  return () => window.removeEventListener('resize', listener);
}

/** Whether the window is wide enough for drawers and the side panel to dock. */
export function isWideWindow(): boolean {
  return typeof window !== 'undefined' && isWideWidth(window.innerWidth);
}

export function useWide(): boolean {
  return useSyncExternalStore(subscribeResize, isWideWindow, () => false);
}
