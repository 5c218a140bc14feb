// The live mirror between timeline items and case events, both ways. Both
// run inside the stores' notifications; a write of one notifies the other
// before it returns, so each compares with the records it saw last (not with
// the previous state the store hands over, which the nested notification has
// already moved past) and writes only what differs.
import { withoutActivity } from '../model/activityRecording';
import { getOwn } from '../model/recordHelpers';
import type { CaseEvent, Timeline, TimelineItem } from '../model/registryRecords';
import { itemFieldsFromEvent, itemMatchesEvent } from './eventItemFields';
import type { SyncContext } from './syncContext';
import { withStateSet } from './syncContext';

export const removedFromTimelinesMessage = (count: number): string =>
  `Wydarzenie usunięte — zdjęto je z osi czasu (${count}).`;

/** The snapshot without the items mirroring the events; the same snapshot when it has none. */
export function withoutEventItems(snapshot: Timeline, eventIds: ReadonlySet<string>): Timeline {
  let kept: TimelineItem[] | null = null;
  const items = snapshot.events;
  for (let i = 0; i < items.length; i += 1) {
    const source = items[i].sourceEventId;
    const goes = source !== undefined && eventIds.has(source);
    if (goes && kept === null) kept = items.slice(0, i);
    else if (!goes && kept !== null) kept.push(items[i]);
  }
  return kept === null ? snapshot : { ...snapshot, events: kept };
}

/**
 * Where the items mirroring an event sit in a list of items, remembered per
 * list for the events looked up in it. Lists are never changed in place, so
 * what is remembered holds as long as the list lives, and a copy with items
 * replaced in their places shares it. Every keystroke in an event rewrites
 * the undo steps holding its items; only the first scans them.
 */
const mirrorPlaces = new WeakMap<readonly TimelineItem[], Map<string, readonly number[]>>();

function placesKnown(items: readonly TimelineItem[]): Map<string, readonly number[]> {
  let known = mirrorPlaces.get(items);
  if (known === undefined) {
    known = new Map();
    mirrorPlaces.set(items, known);
  }
  return known;
}

function mirrorPlacesOf(known: Map<string, readonly number[]>, items: readonly TimelineItem[], eventId: string): readonly number[] {
  let places = known.get(eventId);
  if (places === undefined) {
    const found: number[] = [];
    for (let i = 0; i < items.length; i += 1) if (items[i].sourceEventId === eventId) found.push(i);
    places = found;
    known.set(eventId, places);
  }
  return places;
}

/** The snapshot with the items mirroring the events showing them; the same snapshot when none changes. */
export function withEventFields(snapshot: Timeline, events: ReadonlyMap<string, CaseEvent>): Timeline {
  const current = snapshot.events;
  const known = placesKnown(current);
  let items: TimelineItem[] | null = null;
  for (const [eventId, event] of events) {
    for (const i of mirrorPlacesOf(known, current, eventId)) {
      const item = current[i];
      if (itemMatchesEvent(item, event)) continue;
      items ??= current.slice();
      items[i] = { ...item, ...itemFieldsFromEvent(event, item.start) };
    }
  }
  if (items === null) return snapshot;
  mirrorPlaces.set(items, known);
  return { ...snapshot, events: items };
}

/** Events gone or changed: their items leave every timeline and its history, or follow them. */
export function createEventToItemMirror(ctx: SyncContext): () => void {
  let seen = ctx.events.getState().events;
  return () => {
    const previous = seen;
    const next = ctx.events.getState().events;
    seen = next;
    if (next === previous || ctx.state.deletingAutoEvent) return;

    const removed = new Set<string>();
    for (const id of Object.keys(previous)) if (!getOwn(next, id)) removed.add(id);
    const changed = new Map<string, CaseEvent>();
    for (const [id, event] of Object.entries(next)) {
      const before = getOwn(previous, id);
      if (before !== undefined && before !== event) changed.set(id, event);
    }
    if (removed.size === 0 && changed.size === 0) return;

    const timelines = ctx.timelines.getState();
    let removedCount = 0;
    for (const id of Object.keys(timelines.timelines)) {
      if (removed.size > 0) removedCount += removeMirrorsOf(ctx, id, removed);
      if (changed.size > 0) followEvents(ctx, id, changed);
    }
    if (removedCount > 0) ctx.workspace.getState().toast('info', removedFromTimelinesMessage(removedCount));
  };
}

function removeMirrorsOf(ctx: SyncContext, timelineId: string, removed: ReadonlySet<string>): number {
  const store = ctx.timelines.getState();
  const timeline = getOwn(store.timelines, timelineId);
  if (!timeline) return 0;
  const after = withoutEventItems(timeline, removed);
  const count = timeline.events.length - after.events.length;
  if (count > 0) {
    withoutActivity(() =>
      store.changeTimeline(
        timelineId,
        (current) => ({ ...withoutEventItems(current, removed), updatedAt: Date.now() }),
        { record: false },
      ),
    );
  }
  // No undo brings the items of a deleted event back.
  ctx.timelines.getState().patchHistory(timelineId, (snapshot) => withoutEventItems(snapshot, removed));
  return count;
}

function followEvents(ctx: SyncContext, timelineId: string, changed: ReadonlyMap<string, CaseEvent>): void {
  // The timeline whose own edit changed the event keeps its steps: its undo reverts the event too.
  if (ctx.state.syncingTimelineId !== timelineId) {
    ctx.timelines.getState().patchHistory(timelineId, (snapshot) => withEventFields(snapshot, changed));
  }
  const timeline = getOwn(ctx.timelines.getState().timelines, timelineId);
  if (!timeline) return;
  for (const [eventId, event] of changed) {
    const item = timeline.events.find((candidate) => candidate.sourceEventId === eventId);
    if (!item || itemMatchesEvent(item, event)) continue;
    withoutActivity(() =>
      ctx.timelines.getState().changeTimeline(
        timelineId,
        (current) => ({
          ...current,
          events: current.events.map((candidate) =>
            candidate.id === item.id ? { ...candidate, ...itemFieldsFromEvent(event, candidate.start) } : candidate,
          ),
          updatedAt: Date.now(),
        }),
        { record: false },
      ),
    );
  }
}

/** Items edited by the user: their title, time and description go to their events. */
export function createItemToEventMirror(ctx: SyncContext): () => void {
  let seen = ctx.timelines.getState().timelines;
  return () => {
    const previous = seen;
    const next = ctx.timelines.getState().timelines;
    seen = next;
    if (next === previous) return;
    for (const [id, timeline] of Object.entries(next)) {
      const before = getOwn(previous, id);
      if (!before || before.events === timeline.events) continue;
      writeEditedItems(ctx, id, before.events, timeline.events);
    }
  };
}

function writeEditedItems(
  ctx: SyncContext,
  timelineId: string,
  before: readonly TimelineItem[],
  after: readonly TimelineItem[],
): void {
  let byId: Map<string, TimelineItem> | null = null;
  const previousOf = (item: TimelineItem, index: number): TimelineItem | undefined => {
    // Items mostly keep their places; the lookup by id is built only when one has moved.
    if (before[index]?.id === item.id) return before[index];
    byId ??= new Map(before.map((candidate) => [candidate.id, candidate]));
    return byId.get(item.id);
  };
  after.forEach((item, index) => {
    if (item.sourceEventId === undefined) return;
    const old = previousOf(item, index);
    if (old === undefined || old === item) return;
    const event = getOwn(ctx.events.getState().events, item.sourceEventId);
    if (!event || itemMatchesEvent(item, event)) return;
    withStateSet(ctx.state, 'syncingTimelineId', timelineId, () =>
      withoutActivity(() =>
        ctx.events.getState().updateEvent(event.id, {
          title: item.title,
          start: item.start,
          end: item.end,
          description: item.description,
        }),
      ),
    );
  });
}
