// The thread drawn under a canvas point: the first `board-connection` node on
// the way up from the node hit there, whose id is the thread's element id;
// or, far out, the thread a shape of threads drawn at rest has there.
import type Konva from 'konva';
import type { Point } from '../../model/boardRecords';
import { RESTING_THREADS_NAME, type RestingThreadLookup } from '../../threads/restingThreadAt';

interface NodeLike {
  name(): string;
  id(): string;
  getParent(): NodeLike | null;
  getAttr?(name: string): unknown;
}

export function threadIdAt(stage: Pick<Konva.Stage, 'getIntersection'>, point: Point): string | null {
  let node = stage.getIntersection(point) as NodeLike | null;
  while (node) {
    const names = node.name().split(' ');
    if (names.includes('board-connection')) return node.id();
    if (names.includes(RESTING_THREADS_NAME)) return (node.getAttr?.('threadAt') as RestingThreadLookup | undefined)?.(point) ?? null;
    node = node.getParent();
  }
  return null;
}
