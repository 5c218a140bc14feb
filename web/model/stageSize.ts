// The stage size, one per page: the board canvas reports its size here so that
// code without a canvas can find the visible centre.
import type { BoardViewport, Point } from './boardRecords';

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

