// Pure operations on the items of a timeline. Each returns a new timeline
// whose items are replaced and whose `updatedAt` is now; none changes its input.
import { MAX_ITEMS_PER_TIMELINE } from '../model/limits';
import { newId } from '../model/recordHelpers';
import type { Timeline, TimelineItem } from '../model/registryRecords';

export const TIMELINE_LIMIT_MESSAGE = `Limit wydarzeń na osi (${MAX_ITEMS_PER_TIMELINE}).`;

/** Copies land 15 minutes after their originals. */
export const DUPLICATE_OFFSET_MS = 900000;

const withItems = (timeline: Timeline, events: TimelineItem[]): Timeline => ({
  ...timeline,
  events,
  updatedAt: Date.now(),
});

/** How many more items the timeline can take. */
export function timelineCapacity(timeline: Timeline): number {
  return Math.max(0, MAX_ITEMS_PER_TIMELINE - timeline.events.length);
}

/** The items appended, as many as fit. */
export function appendItems(timeline: Timeline, items: readonly TimelineItem[]): Timeline {
  return withItems(timeline, [...timeline.events, ...items.slice(0, timelineCapacity(timeline))]);
}

/** The item with this id takes the patch's fields; its id stays. */
export function patchItem(timeline: Timeline, itemId: string, patch: Partial<TimelineItem>): Timeline {
  return withItems(
    timeline,
    timeline.events.map((item) => (item.id === itemId ? { ...item, ...patch, id: item.id } : item)),
  );
}

export function removeItems(timeline: Timeline, ids: readonly string[]): Timeline {
  const gone = new Set(ids);
  return withItems(
    timeline,
    timeline.events.filter((item) => !gone.has(item.id)),
  );
}

/** The items moved by delta: their start, and their end when they have one. */
export function shiftItems(timeline: Timeline, ids: readonly string[], delta: number): Timeline {
  const moved = new Set(ids);
  return withItems(
    timeline,
    timeline.events.map((item) =>
      moved.has(item.id)
        ? { ...item, start: item.start + delta, end: item.end === null ? null : item.end + delta }
        : item,
    ),
  );
}

export interface DuplicateResult {
  timeline: Timeline;
  /** The copies' ids, in the order of their originals. */
  newIds: string[];
  /** Fewer copies were made than items were chosen. */
  limited: boolean;
}

/**
 * Copies of the chosen items (in the timeline's order, as many as fit),
 * shifted by delta, with new ids and no event of their own yet, appended.
 */
export function duplicateItems(
  timeline: Timeline,
  ids: readonly string[],
  delta: number = DUPLICATE_OFFSET_MS,
): DuplicateResult {
  const chosen = new Set(ids);
  const originals = timeline.events.filter((item) => chosen.has(item.id));
  const fitting = originals.slice(0, timelineCapacity(timeline));
  const copies = fitting.map((item): TimelineItem => {
    const { sourceEventId: _event, ...copy } = structuredClone(item);
    return { ...copy, id: newId(), start: copy.start + delta, end: copy.end === null ? null : copy.end + delta };
  });
  return {
    timeline: withItems(timeline, [...timeline.events, ...copies]),
    newIds: copies.map((item) => item.id),
    limited: fitting.length < originals.length,
  };
}
