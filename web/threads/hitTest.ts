// Finding the element, or the item inside a window, under the pointer.
import type Konva from 'konva';
import { screenToBoard } from '../model/boardGeometry';
import type { BoardElement, CardElement, Point } from '../model/boardRecords';
import { getOwn } from '../model/recordHelpers';
import type { BoardToolId } from '../model/workspaceTypes';
import { workspaceStore } from '../model/workspaceStore';
import { pointInElement } from '../model/boardGeometry';
import type { ThreadEnd } from '../model/threadEnds';
import { windowItemAt } from '../cards/windowItems';
import { RESTING_THREADS_NAME } from './restingThreadAt';
import type { ThreadDrag } from './threadDragStore';
import { windowContext } from './windowContext';

/** The topmost element that is not a thread containing the board point; later in the list wins on equal z. */
export function topElementAt(elements: readonly BoardElement[], point: Point): CardElement | null {
  let top: CardElement | null = null;
  for (const element of elements) {
    if (element.kind === 'connection' || !pointInElement(element, point)) continue;
    if (top === null || element.z >= top.z) top = element;
  }
  return top;
}

export function elementIdAt(elements: readonly BoardElement[], point: Point): string | null {
  return topElementAt(elements, point)?.id ?? null;
}

/**
 * The thread end under a point in pixels of the canvas container: the
 * topmost element, and inside a window the item there. `fills` false ignores
 * the filled interiors of map areas.
 */
export function hitTestPointer(stage: Konva.Stage, point: Point, fills = true): ThreadEnd | null {
  const { boards, activeBoardId } = workspaceStore.getState();
  const board = getOwn(boards, activeBoardId);
  if (!board) return null;
  if (point.x < 0 || point.y < 0 || point.x > stage.width() || point.y > stage.height()) return null;
  const boardPoint = screenToBoard(point, board.viewport);
  const element = topElementAt(board.elements, boardPoint);
  if (element === null) return null;
  if (element.kind === 'mapWindow' || element.kind === 'timelineWindow') {
    const item = windowItemAt(element, boardPoint, windowContext(board.caseId), { fills });
    if (item !== null) return { id: element.id, item };
  }
  return { id: element.id };
}

/** The canvas shape under the point is a thread, or (far out) a shape of threads drawn at rest. */
export function isThreadAt(stage: Konva.Stage, point: Point): boolean {
  const node = stage.getIntersection(point);
  return node?.hasName('board-connection') === true || node?.hasName(RESTING_THREADS_NAME) === true;
}

/** A point of a mouse event in pixels relative to the canvas container. */
export function containerPoint(stage: Konva.Stage, event: Pick<MouseEvent, 'clientX' | 'clientY'>): Point {
  const box = stage.container().getBoundingClientRect();
  return { x: event.clientX - box.left, y: event.clientY - box.top };
}

/** The window item under the pointer, outlines before filled areas; null when no item is hit. */
export function itemUnderPointer(stage: Konva.Stage, event: Pick<MouseEvent, 'clientX' | 'clientY'>): Required<ThreadEnd> | null {
  const hit = hitTestPointer(stage, containerPoint(stage, event), false);
  return hit?.item === undefined ? null : { id: hit.id, item: hit.item };
}

/** The hit when it is an item of that element. */
export function itemHit(elementId: string, hit: ThreadEnd | null): ThreadEnd | null {
  return hit !== null && hit.id === elementId && hit.item !== undefined ? hit : null;
}

export function dragStartEnd(drag: Pick<ThreadDrag, 'fromId' | 'fromItem'>): ThreadEnd {
  return drag.fromItem === undefined ? { id: drag.fromId } : { id: drag.fromId, item: drag.fromItem };
}

export interface ItemDragConditions {
  tool: BoardToolId | 'present';
  spaceHeld: boolean;
  exporting: boolean;
  editing: boolean;
  selection: readonly string[];
  id: string;
}

/** A press on a window item may start a thread unless it moves a selection of several elements. */
export function canDragFromItem({ tool, spaceHeld, exporting, editing, selection, id }: ItemDragConditions): boolean {
  if (tool !== 'select' || spaceHeld || exporting || editing) return false;
  return !(selection.length > 1 && selection.includes(id));
}
