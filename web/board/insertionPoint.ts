// Where keyboard and clipboard insertions land: the last pointer position over
// the board canvas, else the centre of the stage.
import type { BoardViewport, Point } from '../model/boardRecords';
import { getStageSize } from '../model/stageSize';
import { screenToBoard } from '../model/boardGeometry';

let lastPointer: Point | null = null;

/** The canvas reports the pointer in stage pixels on every move over it, and null when it leaves. */
export function setLastPointer(point: Point | null): void {
  lastPointer = point === null ? null : { x: point.x, y: point.y };
}

/** The board point where an insertion without a pointer of its own goes. */
export function currentInsertionPoint(viewport: BoardViewport): Point {
  const stage = getStageSize();
  return screenToBoard(lastPointer ?? { x: stage.width / 2, y: stage.height / 2 }, viewport);
}
