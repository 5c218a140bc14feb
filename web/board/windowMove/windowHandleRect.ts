// Where the move handle of a map or timeline window sits on the canvas: over
// the top-left corner of the window's content, kept inside the canvas.
import type { BoardViewport, CardElement } from '../../model/boardRecords';
import type { ThemeId } from '../../ui/themes';
import { boardToScreen, localToWorld } from '../../model/boardGeometry';
import { windowContentRect } from '../../cards/windowFrames';

export const WINDOW_HANDLE_SIZE = 32;
/** The handle lies this far right and down of the content corner. */
const HANDLE_OFFSET = 6;

export interface HandleRect {
  x: number;
  y: number;
  width: number;
  height: number;
}

type WindowShape = Pick<CardElement, 'x' | 'y' | 'width' | 'height' | 'rotation'>;

const clamp = (value: number, low: number, high: number): number => Math.max(low, Math.min(high, value));

/** The handle's rectangle in canvas pixels for a canvas of the given size. */
export function windowHandleRect(
  el: WindowShape,
  viewport: BoardViewport,
  themeId: ThemeId,
  area: { width: number; height: number },
): HandleRect {
  const content = windowContentRect(el, themeId);
  const corner = boardToScreen(localToWorld(el, { x: content.x, y: content.y }), viewport);
  const x = clamp(corner.x, 4, area.width - 40);
  const y = clamp(corner.y, 0, area.height - 40);
  return { x: x + HANDLE_OFFSET, y: y + HANDLE_OFFSET, width: WINDOW_HANDLE_SIZE, height: WINDOW_HANDLE_SIZE };
}
