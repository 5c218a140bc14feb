// The parts of the board's stage that the interface covers, and centring a
// point inside the rest.
import type { BoardViewport, Point } from '../model/boardRecords';
import { getStageSize } from '../model/stageSize';
import { isWideWidth } from './drawers';
import { shellStore } from './shellStore';

/** The parts of the stage covered by interface, in pixels. */
export interface ViewInsets {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

export const NO_INSETS: Readonly<ViewInsets> = Object.freeze({ left: 0, top: 0, right: 0, bottom: 0 });

/**
 * The toolbox covers the left 64 px; in a narrow window the side panel lies
 * over the right side (280 px, 28 px collapsed), in a wide one it docks
 * beside the canvas and covers nothing.
 */
export function viewInsets(
  windowWidth: number = typeof window === 'undefined' ? 0 : window.innerWidth,
  propsCollapsed: boolean = shellStore.getState().propsCollapsed,
): ViewInsets {
  const right = isWideWidth(windowWidth) ? 0 : propsCollapsed ? 28 : 280;
  return { left: 64, top: 0, right, bottom: 0 };
}

/** The viewport of the same scale that shows the point at the centre of the stage area inside the insets. */
export function centerViewOn(viewport: BoardViewport, point: Point, insets: ViewInsets = viewInsets()): BoardViewport {
  const { width, height } = getStageSize();
  return {
    scale: viewport.scale,
    x: insets.left + (width - insets.left - insets.right) / 2 - point.x * viewport.scale,
    y: insets.top + (height - insets.top - insets.bottom) / 2 - point.y * viewport.scale,
  };
}
