// Drag-to-connect: a press on an element (connection tool), on the ⊕ handle
// or on a window item starts a thread drag; a release on another end makes
// the thread. Also follows the window item under the pointer.
import type Konva from 'konva';
import { useCallback, useEffect, type RefObject } from 'react';
import { screenToBoard } from '../model/boardGeometry';
import type { Board, Point } from '../model/boardRecords';
import { getOwn } from '../model/recordHelpers';
import { workspaceStore } from '../model/workspaceStore';
import { connectEnds } from './connectEnds';
import { containerPoint, dragStartEnd, hitTestPointer, isThreadAt, itemHit } from './hitTest';
import { areDistinctEnds, type ThreadEnd } from '../model/threadEnds';
import { setItemHover, setThreadDrag, threadDragStore, type ThreadDrag } from './threadDragStore';
import { threadDragOutcome, toolClickOutcome } from './threadOutcomes';
import { setThreadStart, setThreadStartEnd, threadStartStore } from './threadStartStore';

export type ThreadDragSource = 'tool' | 'handle' | 'item';

type PressEvent = Konva.KonvaEventObject<MouseEvent> | MouseEvent;

export type ConnectDown = (elementId: string, event: PressEvent, source?: ThreadDragSource) => boolean;

function activeBoard(): Board | undefined {
  const { boards, activeBoardId } = workspaceStore.getState();
  return getOwn(boards, activeBoardId);
}

const endOf = (id: string, item?: string): ThreadEnd => (item === undefined ? { id } : { id, item });

function firstEnd(): ThreadEnd | null {
  const { from, fromItem } = threadStartStore.getState();
  return from === null ? null : endOf(from, fromItem);
}

/** Ends the drag: connects, picks the first end of the connection tool, or cancels. */
function finishDrag(hit: ThreadEnd | null): void {
  const drag = threadDragStore.getState().drag;
  if (drag === null) return;
  setThreadDrag(null);
  const outcome = threadDragOutcome({ from: dragStartEnd(drag), travel: drag.travel, viaHandle: drag.viaHandle }, hit);
  if (outcome.kind === 'connect') connectEnds(outcome.from, outcome.to);
  else if (outcome.kind === 'pickFirst') setThreadStartEnd(outcome.end.id, outcome.end.item);
  else if (!drag.viaHandle) setThreadStart(null);
}

/**
 * Follows the pointer during a drag. The travel is measured on every move;
 * the target is hit-tested and the drag written once per frame.
 */
function installDragListeners(stageRef: RefObject<Konva.Stage | null>): () => void {
  let frame: number | null = null;
  let last: MouseEvent | null = null;
  /** The travel measured so far, for the drag that started at `start`. */
  let measured: { start: Point; travel: number } | null = null;
  const travelOf = (drag: ThreadDrag): number =>
    measured !== null && measured.start === drag.start ? Math.max(drag.travel, measured.travel) : drag.travel;
  const evaluate = (): void => {
    frame = null;
    const drag = threadDragStore.getState().drag;
    const stage = stageRef.current;
    const board = activeBoard();
    if (drag === null || last === null || !stage || !board) return;
    const point = containerPoint(stage, last);
    const hit = hitTestPointer(stage, point);
    const target = hit !== null && areDistinctEnds(hit, dragStartEnd(drag)) ? hit : null;
    const { targetItem: _old, ...rest } = drag;
    setThreadDrag({
      ...rest,
      travel: travelOf(drag),
      cursor: screenToBoard(point, board.viewport),
      targetId: target?.id ?? null,
      ...(target?.item !== undefined ? { targetItem: target.item } : {}),
    });
  };
  const onMove = (event: MouseEvent): void => {
    const drag = threadDragStore.getState().drag;
    if (drag === null) return;
    if (event.buttons === 0) {
      // The button went up outside the page.
      finishDrag(null);
      return;
    }
    const stage = stageRef.current;
    if (stage) {
      const point = containerPoint(stage, event);
      const distance = Math.hypot(point.x - drag.start.x, point.y - drag.start.y);
      measured = { start: drag.start, travel: Math.max(travelOf(drag), distance) };
    }
    last = event;
    frame ??= requestAnimationFrame(evaluate);
  };
  const onUp = (event: MouseEvent): void => {
    const drag = threadDragStore.getState().drag;
    if (drag === null) return;
    if (frame !== null) cancelAnimationFrame(frame);
    frame = null;
    const travel = travelOf(drag);
    if (travel !== drag.travel) setThreadDrag({ ...drag, travel });
    const stage = stageRef.current;
    finishDrag(stage ? hitTestPointer(stage, containerPoint(stage, event)) : null);
  };
  const onKey = (event: KeyboardEvent): void => {
    if (event.key === 'Escape' && threadDragStore.getState().drag !== null) setThreadDrag(null);
  };
  window.addEventListener('mousemove', onMove);
  window.addEventListener('mouseup', onUp);
  window.addEventListener('keydown', onKey);
  return () => {
    if (frame !== null) cancelAnimationFrame(frame);
    window.removeEventListener('mousemove', onMove);
    window.removeEventListener('mouseup', onUp);
    window.removeEventListener('keydown', onKey);
  };
}

/** The window item under the pointer, evaluated once per frame on the latest move. */
function installHoverTracking(stageRef: RefObject<Konva.Stage | null>): () => void {
  let frame: number | null = null;
  let last: MouseEvent | null = null;
  const evaluate = (): void => {
    frame = null;
    const stage = stageRef.current;
    const event = last;
    if (!stage || event === null || threadDragStore.getState().drag !== null || event.buttons !== 0) {
      setItemHover(null);
      return;
    }
    const container = stage.container();
    if (!(event.target instanceof Node) || !container.contains(event.target)) {
      setItemHover(null);
      return;
    }
    const point = containerPoint(stage, event);
    const hit = hitTestPointer(stage, point, !isThreadAt(stage, point));
    setItemHover(hit?.item === undefined ? null : { id: hit.id, item: hit.item });
  };
  const onMove = (event: MouseEvent): void => {
    last = event;
    frame ??= requestAnimationFrame(evaluate);
  };
  window.addEventListener('mousemove', onMove);
  return () => {
    window.removeEventListener('mousemove', onMove);
    if (frame !== null) cancelAnimationFrame(frame);
    setItemHover(null);
  };
}

/**
 * Mounted once by the board canvas. Gives the press that starts a drag; a
 * second press with the connection tool after a first end was picked
 * connects at once and starts nothing.
 */
export function useThreadDrag(
  stageRef: RefObject<Konva.Stage | null>,
  boardId: string | null,
  tracksHover: boolean,
): ConnectDown {
  useEffect(() => installDragListeners(stageRef), [stageRef]);
  useEffect(() => (tracksHover ? installHoverTracking(stageRef) : undefined), [stageRef, tracksHover]);
  useEffect(() => () => setThreadDrag(null), [boardId]);

  return useCallback<ConnectDown>(
    (elementId, event, source = 'tool') => {
      const stage = stageRef.current;
      const board = activeBoard();
      if (!stage || !board) return false;
      const start = containerPoint(stage, 'evt' in event ? event.evt : event);
      let end = endOf(elementId);
      if (source !== 'handle') {
        const hit = itemHit(elementId, hitTestPointer(stage, start));
        if (hit !== null) end = hit;
        else if (source === 'item') return false;
      }
      if (source === 'tool') {
        const outcome = toolClickOutcome(firstEnd(), end);
        if (outcome.kind === 'connect') {
          connectEnds(outcome.from, outcome.to);
          return false;
        }
      }
      setItemHover(null);
      setThreadDrag({
        fromId: end.id,
        ...(end.item !== undefined ? { fromItem: end.item } : {}),
        viaHandle: source !== 'tool',
        start,
        travel: 0,
        cursor: screenToBoard(start, board.viewport),
        targetId: null,
      });
      return true;
    },
    [stageRef],
  );
}
