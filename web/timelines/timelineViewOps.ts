// Zooming, panning and fitting a timeline's visible span; every span stays
// between one minute and 730 days.
import type { TimeRange } from '../model/boardRecords';
import { MAX_TIMELINE_SPAN_MS, MIN_TIMELINE_SPAN_MS } from '../model/limits';
import type { TimelineItem } from '../model/registryRecords';
import { HOUR_MS, xToTime } from './timeAxis';

/** One wheel notch zooms by this factor. */
export const TIMELINE_ZOOM_FACTOR = 1.25;

export function clampSpan(span: number): number {
  return Math.min(MAX_TIMELINE_SPAN_MS, Math.max(MIN_TIMELINE_SPAN_MS, span));
}

/** One notch in (deltaY < 0) or out (deltaY > 0), whatever its size, keeping the time under x in place. */
export function zoomTimelineAt(view: TimeRange, width: number, x: number, deltaY: number): TimeRange {
  if (!(deltaY > 0) && !(deltaY < 0)) return view;
  const span = view.end - view.start;
  const next = clampSpan(deltaY > 0 ? span * TIMELINE_ZOOM_FACTOR : span / TIMELINE_ZOOM_FACTOR);
  if (!(width > 0)) return { start: view.start, end: view.start + next };
  const start = xToTime(view, width, x) - (x / width) * next;
  return { start, end: start + next };
}

/** Dragging to the right shows earlier times. */
export function panTimelineView(view: TimeRange, width: number, dx: number): TimeRange {
  if (!(width > 0)) return view;
  const shift = (-dx / width) * (view.end - view.start);
  return { start: view.start + shift, end: view.end + shift };
}

/** The view that shows every item with a fifth to spare, at least an hour; null without items. */
export function fitTimelineView(items: readonly TimelineItem[]): TimeRange | null {
  if (items.length === 0) return null;
  let lo = Infinity;
  let hi = -Infinity;
  for (const item of items) {
    lo = Math.min(lo, item.start);
    hi = Math.max(hi, item.end ?? item.start);
  }
  const span = clampSpan(Math.max(HOUR_MS, (hi - lo) * 1.2));
  const middle = (lo + hi) / 2;
  return { start: middle - span / 2, end: middle + span / 2 };
}

/** Today's local day: from midnight to the next midnight, 23 or 25 hours on the days the clocks change. */
export function todayRange(now: number = Date.now()): TimeRange {
  const day = new Date(now);
  const start = new Date(day.getFullYear(), day.getMonth(), day.getDate()).getTime();
  const end = new Date(day.getFullYear(), day.getMonth(), day.getDate() + 1).getTime();
  return { start, end };
}
