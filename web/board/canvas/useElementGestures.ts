// Selecting and dragging cards. One press-drag-release is one undo step:
// the snapshot is taken when the drag starts, and every move writes the
// positions of all moved cards without recording. The other moved cards
// follow through the store, not through the scene graph.
import type Konva from 'konva';
import { useCallback, useEffect, useRef } from 'react';
import type { ElementGestureHandlers } from '../../cards/elementContext';
import type { BoardElement } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import { workspaceStore } from '../../model/workspaceStore';
import { setHoverSuspended } from '../../cards/hoverHighlight';
import { isThreadDragging } from '../../threads/threadDragStore';

type PointerEvent = Konva.KonvaEventObject<MouseEvent>;
type NodeDragEvent = Konva.KonvaEventObject<globalThis.DragEvent>;

interface GestureRecord {
  leader: string;
  node: Konva.Node;
  start: Map<string, { x: number; y: number }>;
}

/** The elements with each moved one set to its start position plus the offset. */
export function moveElements(
  elements: readonly BoardElement[],
  start: ReadonlyMap<string, { x: number; y: number }>,
  dx: number,
  dy: number,
): BoardElement[] {
  return elements.map((element) => {
    const from = start.get(element.id);
    if (from === undefined || element.kind === 'connection') return element;
    const x = from.x + dx;
    const y = from.y + dy;
    return element.x === x && element.y === y ? element : { ...element, x, y };
  });
}

export function useElementGestures(
  boardId: string,
  itemDragTest: (id: string, event: PointerEvent) => boolean,
): (id: string) => ElementGestureHandlers {
  const record = useRef<GestureRecord | null>(null);
  const itemDragTestRef = useRef(itemDragTest);
  itemDragTestRef.current = itemDragTest;

  useEffect(() => {
    record.current = null;
  }, [boardId]);

  const follow = useCallback((gesture: GestureRecord) => {
    const from = gesture.start.get(gesture.leader);
    if (!from) return;
    const dx = gesture.node.x() - from.x;
    const dy = gesture.node.y() - from.y;
    workspaceStore.getState().changeBoard(
      (board) => {
        const elements = moveElements(board.elements, gesture.start, dx, dy);
        return elements.every((element, index) => element === board.elements[index]) ? board : { ...board, elements, updatedAt: Date.now() };
      },
      { record: false },
    );
  }, []);

  return useCallback(
    (id: string): ElementGestureHandlers => ({
      onMouseDown(event: PointerEvent) {
        if (event.evt.button !== 0) return;
        const state = workspaceStore.getState();
        const shift = event.evt.shiftKey;
        if (!shift && itemDragTestRef.current(id, event)) {
          state.setSelection([id]);
          return;
        }
        if (shift) {
          state.setSelection(
            state.selection.includes(id) ? state.selection.filter((other) => other !== id) : [...state.selection, id],
          );
        } else if (!state.selection.includes(id)) {
          state.setSelection([id]);
        }
      },
      onClick(event: PointerEvent) {
        if (event.evt.button !== 0 || event.evt.shiftKey) return;
        const state = workspaceStore.getState();
        if (state.selection.length > 1 && state.selection.includes(id)) state.setSelection([id]);
      },
      onDragStart(event: NodeDragEvent) {
        const node = event.target;
        if (isThreadDragging()) {
          node.stopDrag();
          return;
        }
        const running = record.current;
        if (running && running.node !== node && running.node.isDragging() && running.node.getStage()) return;
        const state = workspaceStore.getState();
        const board = getOwn(state.boards, boardId);
        if (!board) return;
        const moved = new Set(state.selection.includes(id) ? state.selection : [id]);
        const start = new Map<string, { x: number; y: number }>();
        for (const element of board.elements) {
          if (moved.has(element.id) && element.kind !== 'connection') start.set(element.id, { x: element.x, y: element.y });
        }
        state.beginGesture();
        setHoverSuspended(true);
        record.current = { leader: id, node, start };
      },
      onDragMove() {
        const gesture = record.current;
        if (gesture?.leader === id) follow(gesture);
      },
      onDragEnd() {
        const gesture = record.current;
        if (gesture?.leader !== id) return;
        follow(gesture);
        record.current = null;
        setHoverSuspended(false);
      },
    }),
    [boardId, follow],
  );
}
