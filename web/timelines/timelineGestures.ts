// The pointer gestures of the timeline editor apart from the canvas: a press
// pans, draws a marquee, moves the selected items or drags an end; the move
// and the end drag are one undo step each, measured from the press.
import type { TimeRange } from '../model/boardRecords';
import { getOwn } from '../model/recordHelpers';
import type { TimelineItem } from '../model/registryRecords';
import { MINUTE_MS, xToTime } from './timeAxis';
import type { TimelineEditorStore } from './timelineEditorStore';
import { patchItem, shiftItems } from './timelineItemOps';
import { itemsInRect, layoutTimelineItems, type Rect } from './timelineLayout';
import type { TimelinesStore } from './timelinesStore';
import { panTimelineView } from './timelineViewOps';

/** A press becomes a pan, a move or an end drag only after this many px. */
export const DRAG_THRESHOLD_PX = 3;

export interface Point {
  x: number;
  y: number;
}

/** What a press landed on: an item's end handle or the item itself. */
export interface PressTarget {
  kind: 'end' | 'item';
  itemId: string;
}

export interface PressInput extends Point {
  button: number;
  shift: boolean;
  /** The click count of the press. */
  clicks: number;
  target: PressTarget | null;
}

type Gesture =
  | { kind: 'pan'; start: Point; view: TimeRange; moved: boolean }
  | { kind: 'marquee'; start: Point; rect: Rect }
  | {
      kind: 'move';
      start: Point;
      itemId: string;
      ids: string[];
      /** The timeline's items at the press: every step is measured from them. */
      items: TimelineItem[];
      shift: boolean;
      moved: boolean;
      began: boolean;
      /** The delta last applied; 0 before the first step. */
      delta: number;
    }
  | { kind: 'end'; start: Point; item: TimelineItem; moved: boolean; began: boolean; /** The end last applied. */ end: number };

export interface TimelineGestureDeps {
  timelines: TimelinesStore;
  editor: TimelineEditorStore;
  timelineId: () => string;
  size: () => { width: number; height: number };
  spaceHeld: () => boolean;
  addEventAt: (timelineId: string, time: number) => void;
  onMarquee: (rect: Rect | null) => void;
  onPanning: (panning: boolean) => void;
}

export interface TimelineGestures {
  /** True when the browser's own reaction to the press must be prevented. */
  down(input: PressInput): boolean;
  move(point: Point): void;
  up(): void;
}

const wholeMinutes = (ms: number): number => Math.round(ms / MINUTE_MS) * MINUTE_MS || 0;

function rectBetween(a: Point, b: Point): Rect {
  return { x: Math.min(a.x, b.x), y: Math.min(a.y, b.y), width: Math.abs(b.x - a.x), height: Math.abs(b.y - a.y) };
}

/** Whether the pointer has left the threshold of the press (once left, it stays left). */
function travelled(gesture: { start: Point; moved: boolean }, point: Point): boolean {
  if (!gesture.moved && Math.hypot(point.x - gesture.start.x, point.y - gesture.start.y) >= DRAG_THRESHOLD_PX) {
    gesture.moved = true;
  }
  return gesture.moved;
}

export function createTimelineGestures(deps: TimelineGestureDeps): TimelineGestures {
  let gesture: Gesture | null = null;
  const timeline = () => getOwn(deps.timelines.getState().timelines, deps.timelineId());
  const editor = () => deps.editor.getState();

  function pressItem(target: PressTarget, input: PressInput, items: TimelineItem[]): void {
    const item = items.find((candidate) => candidate.id === target.itemId);
    if (!item) return;
    const start = { x: input.x, y: input.y };
    if (target.kind === 'end' && item.end !== null) {
      editor().setSelection([item.id]);
      gesture = { kind: 'end', start, item, moved: false, began: false, end: item.end };
      return;
    }
    const selection = editor().selection;
    const isSelected = selection.includes(item.id);
    if (input.shift) {
      editor().setSelection(isSelected ? selection.filter((id) => id !== item.id) : [...selection, item.id]);
    } else if (!isSelected) {
      editor().setSelection([item.id]);
    }
    const ids = editor().selection;
    if (!ids.includes(item.id)) return;
    gesture = { kind: 'move', start, itemId: item.id, ids, items, shift: input.shift, moved: false, began: false, delta: 0 };
  }

  function down(input: PressInput): boolean {
    const current = timeline();
    if (!current) return false;
    const start = { x: input.x, y: input.y };
    if (input.button === 1 || (input.button === 0 && deps.spaceHeld())) {
      gesture = { kind: 'pan', start, view: current.view, moved: false };
      return true;
    }
    if (input.button !== 0) return false;
    if (input.target === null) {
      if (input.clicks === 2 && !input.shift) {
        const { width } = deps.size();
        deps.addEventAt(current.id, xToTime(current.view, width, input.x));
      } else if (input.shift) {
        gesture = { kind: 'marquee', start, rect: rectBetween(start, start) };
      } else {
        gesture = { kind: 'pan', start, view: current.view, moved: false };
      }
      return false;
    }
    pressItem(input.target, input, current.events);
    return false;
  }

  function move(point: Point): void {
    const g = gesture;
    if (g === null) return;
    const id = deps.timelineId();
    const store = deps.timelines.getState();
    const { width } = deps.size();
    if (g.kind === 'marquee') {
      g.rect = rectBetween(g.start, point);
      deps.onMarquee(g.rect);
      return;
    }
    if (!travelled(g, point)) return;
    if (g.kind === 'pan') {
      deps.onPanning(true);
      store.setTimelineView(id, panTimelineView(g.view, width, point.x - g.start.x));
      return;
    }
    const current = timeline();
    if (!current || !(width > 0)) return;
    const msPerPx = (current.view.end - current.view.start) / width;
    const dx = point.x - g.start.x;
    if (g.kind === 'move') {
      const delta = wholeMinutes(dx * msPerPx);
      if (delta === g.delta) return;
      if (!g.began) {
        store.beginGesture(id);
        g.began = true;
      }
      g.delta = delta;
      store.changeTimeline(id, (now) => shiftItems({ ...now, events: g.items }, g.ids, delta), { record: false });
      return;
    }
    const end = Math.max(g.item.start + MINUTE_MS, wholeMinutes((g.item.end as number) + dx * msPerPx));
    if (end === g.end) return;
    if (!g.began) {
      store.beginGesture(id);
      g.began = true;
    }
    g.end = end;
    store.changeTimeline(id, (now) => patchItem(now, g.item.id, { end }), { record: false });
  }

  function up(): void {
    const g = gesture;
    gesture = null;
    deps.onMarquee(null);
    deps.onPanning(false);
    if (g === null) return;
    if (g.kind === 'pan' && !g.moved) {
      editor().setSelection([]);
    } else if (g.kind === 'marquee') {
      const current = timeline();
      if (!current) return;
      const { width, height } = deps.size();
      const hit = itemsInRect(layoutTimelineItems(current.events, current.view, width, height), g.rect);
      const selection = editor().selection;
      const added = hit.filter((itemId) => !selection.includes(itemId));
      if (added.length > 0) editor().setSelection([...selection, ...added]);
    } else if (g.kind === 'move' && !g.began && !g.shift && editor().selection.length > 1) {
      editor().setSelection([g.itemId]);
    }
  }

  return { down, move, up };
}
