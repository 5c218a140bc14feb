// Where a timeline's items lie at a view and size: points as dots on the axis
// with their labels in lanes above it, ranges as bars in lanes below it.
// Items farther than the cull margin outside the view are left out.
import type { TimeRange } from '../model/boardRecords';
import type { TimelineItem } from '../model/registryRecords';
import { timeToX } from './timeAxis';

export const POINT_LANE_HEIGHT = 26;
export const RANGE_LANE_HEIGHT = 22;
export const MAX_TITLE_CHARS = 28;
export const CULL_MARGIN = 220;
export const LANE_GAP = 6;
export const DOT_RADIUS = 7;
export const DOT_LABEL_GAP = 8;
export const LABEL_HEIGHT = 22;
export const MAX_LABEL_WIDTH = 200;
export const BAR_HEIGHT = 16;
export const MIN_BAR_WIDTH = 4;
/** The first range lane starts this far below the axis. */
export const RANGE_OFFSET = 22;
export const END_HANDLE_PREFIX = 'end:';
export const UNTITLED_ITEM = 'Bez tytułu';

/** Mirrored items show a three-character prefix before their title. */
const MIRROR_PREFIX_CHARS = 3;
const CHAR_WIDTH = 7.4;
const LABEL_PADDING = 14;
/** From the axis up to a first-lane label's top: the dot's radius, the gap and the label. */
const POINT_RISE = DOT_RADIUS + DOT_LABEL_GAP + LABEL_HEIGHT;

export interface Rect {
  x: number;
  y: number;
  width: number;
  height: number;
}

export interface TimelineLayoutItem {
  event: TimelineItem;
  kind: 'point' | 'range';
  /** The start's x. */
  x: number;
  /** 0 for a point, the bar's width for a range. */
  width: number;
  /** A point's label card (null without a lane), a range's bar. */
  label: Rect | null;
  /** What hit tests and marquee selection use. */
  box: Rect;
}

export function timelineAxisY(height: number): number {
  return Math.round(height * 0.55);
}

/** Start ascending, then id in code-unit order. */
export function compareItems(a: TimelineItem, b: TimelineItem): number {
  if (a.start !== b.start) return a.start - b.start;
  if (a.id === b.id) return 0;
  return a.id < b.id ? -1 : 1;
}

/** The title as a label shows it: trimmed, "Bez tytułu" when empty, cut to 27 characters and "…" past 28. */
export function itemLabelText(title: string): string {
  const text = title.trim();
  if (text === '') return UNTITLED_ITEM;
  return text.length > MAX_TITLE_CHARS ? `${text.slice(0, MAX_TITLE_CHARS - 1)}…` : text;
}

export function itemLabelWidth(title: string, mirrored: boolean): number {
  const chars = itemLabelText(title).length + (mirrored ? MIRROR_PREFIX_CHARS : 0);
  return Math.min(MAX_LABEL_WIDTH, Math.round(chars * CHAR_WIDTH) + LABEL_PADDING);
}

/**
 * The lane of each entry, in order: the lowest lane not used yet or whose last
 * right edge plus the gap lies strictly left of the entry; −1 when none is free.
 */
export function packLanes<T>(
  entries: readonly T[],
  laneCount: number,
  left: (entry: T) => number,
  right: (entry: T) => number,
): number[] {
  const edges: number[] = [];
  return entries.map((entry) => {
    const from = left(entry);
    for (let lane = 0; lane < laneCount; lane += 1) {
      if (lane >= edges.length || edges[lane] + LANE_GAP < from) {
        edges[lane] = right(entry);
        return lane;
      }
    }
    return -1;
  });
}

const isMirrored = (item: TimelineItem): boolean => item.sourceEventId !== undefined;

function layoutPoints(items: readonly TimelineItem[], x: (t: number) => number, width: number, axis: number) {
  const points = items
    .filter((item) => item.end === null && x(item.start) > -CULL_MARGIN && x(item.start) < width + CULL_MARGIN)
    .sort(compareItems);
  const laneCount = Math.max(0, Math.floor((axis - POINT_RISE) / POINT_LANE_HEIGHT) + 1);
  const widths = points.map((item) => itemLabelWidth(item.title, isMirrored(item)));
  const lanes = packLanes(
    points.map((item, index) => ({ x: x(item.start), w: widths[index] })),
    laneCount,
    (entry) => entry.x - entry.w / 2,
    (entry) => entry.x + entry.w / 2,
  );
  return points.map((item, index): TimelineLayoutItem => {
    const px = x(item.start);
    const lane = lanes[index];
    if (lane < 0) {
      const dot = { x: px - DOT_RADIUS, y: axis - DOT_RADIUS, width: 2 * DOT_RADIUS, height: 2 * DOT_RADIUS };
      return { event: item, kind: 'point', x: px, width: 0, label: null, box: dot };
    }
    const w = widths[index];
    const label = { x: px - w / 2, y: axis - POINT_RISE - POINT_LANE_HEIGHT * lane, width: w, height: LABEL_HEIGHT };
    const box = { x: label.x, y: label.y, width: w, height: axis + DOT_RADIUS - label.y };
    return { event: item, kind: 'point', x: px, width: 0, label, box };
  });
}

function layoutRanges(
  items: readonly TimelineItem[],
  x: (t: number) => number,
  width: number,
  height: number,
  axis: number,
) {
  const ranges = items
    .filter((item) => item.end !== null && x(item.end) > -CULL_MARGIN && x(item.start) < width + CULL_MARGIN)
    .sort(compareItems);
  const first = axis + RANGE_OFFSET;
  const laneCount = Math.max(1, Math.floor((height - first - BAR_HEIGHT) / RANGE_LANE_HEIGHT) + 1);
  // A short bar keeps room for its title.
  const lanes = packLanes(
    ranges,
    laneCount,
    (item) => x(item.start),
    (item) => Math.max(x(item.end as number), x(item.start) + itemLabelWidth(item.title, isMirrored(item))),
  );
  return ranges.map((item, index): TimelineLayoutItem => {
    const left = x(item.start);
    const barWidth = Math.max(MIN_BAR_WIDTH, x(item.end as number) - left);
    const bar = { x: left, y: first + RANGE_LANE_HEIGHT * Math.max(0, lanes[index]), width: barWidth, height: BAR_HEIGHT };
    return { event: item, kind: 'range', x: left, width: barWidth, label: bar, box: bar };
  });
}

/** The points in their order, then the ranges in theirs. */
export function layoutTimelineItems(
  items: readonly TimelineItem[],
  view: TimeRange,
  width: number,
  height: number,
): TimelineLayoutItem[] {
  const axis = timelineAxisY(height);
  const x = (t: number) => timeToX(view, width, t);
  return [...layoutPoints(items, x, width, axis), ...layoutRanges(items, x, width, height, axis)];
}

/** Ids of the laid-out items whose box meets the rectangle, edges included. */
export function itemsInRect(layout: readonly TimelineLayoutItem[], rect: Rect): string[] {
  return layout
    .filter(
      ({ box }) =>
        rect.x <= box.x + box.width &&
        box.x <= rect.x + rect.width &&
        rect.y <= box.y + box.height &&
        box.y <= rect.y + rect.height,
    )
    .map((entry) => entry.event.id);
}

export function endHandleId(itemId: string): string {
  return END_HANDLE_PREFIX + itemId;
}

export function itemIdOfEndHandle(handleId: string): string {
  return handleId.slice(END_HANDLE_PREFIX.length);
}
