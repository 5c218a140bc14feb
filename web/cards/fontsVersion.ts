// A page-wide counter that grows each time the document finishes loading
// fonts, so that canvas text is measured again once a web font has arrived.
import { useSyncExternalStore } from 'react';
import { loadFonts } from '../ui/fonts';

let version = 0;
const listeners = new Set<() => void>();

function bump(): void {
  version += 1;
  for (const listener of [...listeners]) listener();
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

const current = (): number => version;

const fonts = typeof document !== 'undefined' ? document.fonts : undefined;
if (fonts && typeof fonts.addEventListener === 'function') fonts.addEventListener('loadingdone', bump);

/** The fonts counter; a component that draws canvas text calls it to draw again after a font arrives. */
export function useFontsVersion(): number {
  return useSyncExternalStore(subscribe, current, current);
}

/** Test seam: what a finished font load does. */
export const fontsLoadedForTest = bump;

let boardFontsRequested = false;

/**
 * Asks for the board fonts once per page; the counter grows when they have
 * loaded, so text measured with a fallback font is measured again.
 */
export function requestBoardFonts(): void {
  if (boardFontsRequested) return;
  boardFontsRequested = true;
  loadFonts().then(bump, () => undefined);
}
