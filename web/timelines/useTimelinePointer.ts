// The timeline editor's pointer: presses come from the canvas, moves and
// releases from the window for as long as the editor is mounted.
import type { KonvaEventObject, Node as KonvaNode } from 'konva/lib/Node';
import { useEffect, useMemo, useRef, useState, type RefObject } from 'react';
import { addTimelineEventAt } from './addTimelineEventAt';
import { zoomTimelineAt } from './timelineViewOps';
import { timelineEditorStore } from './timelineEditorStore';
import { createTimelineGestures, type Point, type PressTarget } from './timelineGestures';
import { itemIdOfEndHandle, type Rect } from './timelineLayout';
import type { TimelineViewHold } from './timelineViewHold';
import { timelinesStore } from './timelinesStore';
import { getOwn } from '../model/recordHelpers';

export interface TimelinePointer {
  marquee: Rect | null;
  panning: boolean;
  onMouseDown(event: KonvaEventObject<MouseEvent>): void;
  onWheel(event: KonvaEventObject<WheelEvent>): void;
}

/** The end handle or the item the pressed node belongs to, the nearer first. */
export function pressTargetOf(node: KonvaNode | null): PressTarget | null {
  for (let at: KonvaNode | null = node; at !== null; at = at.getParent()) {
    if (at.hasName('timeline-end-handle')) return { kind: 'end', itemId: itemIdOfEndHandle(at.id()) };
    if (at.hasName('timeline-event')) return { kind: 'item', itemId: at.id() };
  }
  return null;
}

function pointIn(container: HTMLElement, event: { clientX: number; clientY: number }): Point {
  const box = container.getBoundingClientRect();
  return { x: event.clientX - box.left, y: event.clientY - box.top };
}

export function useTimelinePointer(
  container: RefObject<HTMLElement | null>,
  timelineId: string,
  size: { width: number; height: number },
  spaceHeld: RefObject<boolean>,
  /** Holds the view while it pans or zooms. */
  hold?: TimelineViewHold,
): TimelinePointer {
  const [marquee, setMarquee] = useState<Rect | null>(null);
  const [panning, setPanning] = useState(false);
  const latest = useRef({ timelineId, size });
  latest.current = { timelineId, size };

  const gestures = useMemo(
    () =>
      createTimelineGestures({
        timelines: timelinesStore,
        editor: timelineEditorStore,
        timelineId: () => latest.current.timelineId,
        size: () => latest.current.size,
        spaceHeld: () => spaceHeld.current === true,
        addEventAt: addTimelineEventAt,
        onMarquee: setMarquee,
        onPanning: (panning) => {
          if (panning) hold?.begin();
          else hold?.end();
          setPanning(panning);
        },
      }),
    [spaceHeld, hold],
  );

  useEffect(() => {
    const onMove = (event: MouseEvent): void => {
      const node = container.current;
      if (node) gestures.move(pointIn(node, event));
    };
    const onUp = (): void => gestures.up();
    window.addEventListener('mousemove', onMove);
    window.addEventListener('mouseup', onUp);
    return () => {
      window.removeEventListener('mousemove', onMove);
      window.removeEventListener('mouseup', onUp);
    };
  }, [container, gestures]);

  return useMemo(
    () => ({
      marquee,
      panning,
      onMouseDown(event: KonvaEventObject<MouseEvent>) {
        const node = container.current;
        if (!node) return;
        const evt = event.evt;
        const prevent = gestures.down({
          ...pointIn(node, evt),
          button: evt.button,
          shift: evt.shiftKey,
          clicks: evt.detail,
          target: pressTargetOf(event.target),
        });
        if (prevent) evt.preventDefault();
      },
      onWheel(event: KonvaEventObject<WheelEvent>) {
        const node = container.current;
        event.evt.preventDefault();
        const { timelineId: id, size: now } = latest.current;
        const timeline = getOwn(timelinesStore.getState().timelines, id);
        if (!node || !timeline) return;
        const { x } = pointIn(node, event.evt);
        hold?.wheel();
        timelinesStore.getState().setTimelineView(id, zoomTimelineAt(timeline.view, now.width, x, event.evt.deltaY));
      },
    }),
    [marquee, panning, container, gestures, hold],
  );
}
