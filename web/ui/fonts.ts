// Board fonts arrive after the first canvas layout; canvases ask for them
// and then measure their text again.
import { FONTS } from './themes';

export const FONT_SAMPLE_TEXT = 'Zażółć gęślą jaźń';

/** Loads every board font at 16 px for a Polish sample, then waits for the font set. */
export async function loadFonts(): Promise<void> {
  const fonts = typeof document !== 'undefined' ? document.fonts : undefined;
  if (!fonts) return;
  await Promise.all(
    Object.values(FONTS).map((font) => fonts.load(`16px "${font.family}"`, FONT_SAMPLE_TEXT)),
  );
  await fonts.ready;
}

/** What `refreshCanvasText` needs of a scene-graph text node. */
interface TextNodeLike {
  _setTextData?: () => void;
  isCached?: () => boolean;
  clearCache?: () => unknown;
}

/** What `refreshCanvasText` needs of a scene (a stage or a layer). */
export interface TextScene {
  find: (selector: string) => ArrayLike<unknown>;
  batchDraw: () => unknown;
}

/** Measures every text node of the scene again and redraws it once. */
export function refreshCanvasText(scene: TextScene | null | undefined): void {
  if (!scene) return;
  const nodes = Array.from(scene.find('Text')) as TextNodeLike[];
  for (const node of nodes) {
    // Text metrics are kept from the last layout, which may have used a fallback font.
    node._setTextData?.();
    if (node.isCached?.()) node.clearCache?.();
  }
  scene.batchDraw();
}
