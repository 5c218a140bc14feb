// The thread drawn under a canvas point: the first `board-connection` node on
// the way up from the node hit there, whose id is the thread's element id.
import type Konva from 'konva';
import type { Point } from '../../model/boardRecords';

interface NodeLike {
  name(): string;
  id(): string;
  getParent(): NodeLike | null;
}

export function threadIdAt(stage: Pick<Konva.Stage, 'getIntersection'>, point: Point): string | null {
  let node = stage.getIntersection(point) as NodeLike | null;
  while (node) {
    if (node.name().split(' ').includes('board-connection')) return node.id();
    node = node.getParent();
  }
  return null;
}
