// Before an export the scene settles: the board fonts are in and the texts
// measured with them, and the pictures that a redraw asks for have loaded.
import { imagesIdle, whenImagesLoaded } from '../maps/imageLoads';
import { loadFonts, refreshCanvasText, type TextScene } from '../ui/fonts';

const MAX_PASSES = 10;

const nextFrame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));

function aborted(signal: AbortSignal): Promise<void> {
  if (signal.aborted) return Promise.resolve();
  return new Promise((resolve) => signal.addEventListener('abort', () => resolve(), { once: true }));
}

/**
 * Resolves once the stage has drawn with no picture loading, after at most 10
 * passes (it then goes on with what is drawn), or as soon as the signal aborts.
 */
export async function waitForRender(stage: TextScene, signal: AbortSignal): Promise<void> {
  try {
    await loadFonts();
  } catch (error) {
    console.warn('Eksport: nie wczytano czcionek tablicy, teksty mogą mieć zastępczy krój.', error);
  }
  refreshCanvasText(stage);
  const abort = aborted(signal);
  for (let pass = 0; pass < MAX_PASSES; pass += 1) {
    await Promise.race([whenImagesLoaded(), abort]);
    if (signal.aborted) return;
    // Two frames: the redraw scheduled by the last change, then its paint.
    await nextFrame();
    await nextFrame();
    if (imagesIdle()) return;
  }
}
