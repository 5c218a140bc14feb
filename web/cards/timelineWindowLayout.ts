// The laid-out items of a timeline window, cached per items array (weakly)
// and per range and content size, since thread drags and hover ask on every
// pointer move. The layout is the timelines' own.
import type { TimeRange } from '../model/boardRecords';
import type { TimelineItem } from '../model/registryRecords';
import { layoutTimelineItems } from '../timelines/timelineLayout';

export interface LaidOutBox {
  x: number;
  y: number;
  width: number;
  height: number;
}

/** One item as the timeline layout places it in a content box. */
export interface LaidOutItem {
  event: TimelineItem;
  kind: 'point' | 'range';
  x: number;
  width: number;
  label: LaidOutBox | null;
  box: LaidOutBox;
}

export type TimelineLayout = (
  items: readonly TimelineItem[],
  range: TimeRange,
  width: number,
  height: number,
) => LaidOutItem[];

const MAX_ENTRIES_PER_ITEMS = 16;
const cache = new WeakMap<readonly TimelineItem[], Map<string, LaidOutItem[]>>();

/** The items laid out for the range and content size. */
export function timelineWindowLayout(
  items: readonly TimelineItem[],
  range: TimeRange,
  contentSize: { width: number; height: number },
): LaidOutItem[] {
  let entries = cache.get(items);
  if (!entries) {
    entries = new Map();
    cache.set(items, entries);
  }
  const key = [range.start, range.end, contentSize.width, contentSize.height].join('|');
  const hit = entries.get(key);
  if (hit) return hit;
  if (entries.size >= MAX_ENTRIES_PER_ITEMS) entries.clear();
  const laidOut = layoutTimelineItems(items, range, contentSize.width, contentSize.height);
  entries.set(key, laidOut);
  return laidOut;
}
