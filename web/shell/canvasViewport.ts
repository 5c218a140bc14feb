// The canvas-viewport registry, one per page: the board canvas reports its
// stage size here so that code without a canvas can find the visible centre.
import type { BoardViewport, Point } from '../model/boardRecords';
import { isWideWidth } from './drawers';
import { shellStore } from './shellStore';

export interface StageSize {
  width: number;
  height: number;
}

let stageSize: StageSize = { width: 1200, height: 800 };
const listeners = new Set<(size: StageSize) => void>();
let notifyScheduled = false;

function nextFrame(callback: () => void): void {
  if (typeof requestAnimationFrame === 'function') requestAnimationFrame(() => callback());
  else setTimeout(callback, 0);
}

/** Records a new size when both sides are positive and it differs; listeners hear of it on the next frame. */
export function setStageSize(width: number, height: number): void {
  if (!(width > 0) || !(height > 0)) return;
  if (width === stageSize.width && height === stageSize.height) return;
  stageSize = { width, height };
  if (notifyScheduled) return;
  notifyScheduled = true;
  nextFrame(() => {
    notifyScheduled = false;
    for (const listener of [...listeners]) listener(stageSize);
  });
}

export function getStageSize(): StageSize {
  return stageSize;
}

export function subscribeStageSize(listener: (size: StageSize) => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

/** The board point under the stage centre for the viewport. */
export function viewportCenter(viewport: BoardViewport): Point {
  return {
    x: (stageSize.width / 2 - viewport.x) / viewport.scale,
    y: (stageSize.height / 2 - viewport.y) / viewport.scale,
  };
}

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
  const { width, height } = stageSize;
  return {
    scale: viewport.scale,
    x: insets.left + (width - insets.left - insets.right) / 2 - point.x * viewport.scale,
    y: insets.top + (height - insets.top - insets.bottom) / 2 - point.y * viewport.scale,
  };
}
