// Putting case events on timelines: an existing event as a new mirroring item,
// or a new event made where the user double-clicked.
import { MAX_EVENTS_PER_CASE } from '../model/limits';
import { getOwn } from '../model/recordHelpers';
import type { WorkspaceStore } from '../model/workspaceStore';
import { itemFromEvent, mirroredItem } from './eventItemFields';
import type { SyncContext } from './syncContext';
import { appendItems, timelineCapacity, TIMELINE_LIMIT_MESSAGE } from './timelineItemOps';

export type AddToTimelineStatus = 'added' | 'duplicate' | 'full' | 'nodate' | 'gone';

export interface AddToTimelineResult {
  status: AddToTimelineStatus;
  /** The new item (added) or the one already there (duplicate). */
  itemId?: string;
}

export interface AddCounts {
  added: number;
  duplicates: number;
  skipped: number;
}

export const NEW_EVENT_TITLE = 'Nowe wydarzenie';
export const EVENT_LIMIT_MESSAGE = `Osiągnięto limit ${MAX_EVENTS_PER_CASE} wydarzeń w quovrach.`;
export const NO_DATE_MESSAGE = 'Najpierw ustaw datę wydarzenia.';

const MINUTE_MS = 60000;

/** The nearest whole minute; exactly half a minute goes up. */
export function nearestMinute(time: number): number {
  return Math.floor(time / MINUTE_MS + 0.5) * MINUTE_MS;
}

export function addEventToTimeline(
  ctx: SyncContext,
  eventId: string,
  timelineId: string,
  category?: string | null,
): AddToTimelineResult {
  const event = getOwn(ctx.events.getState().events, eventId);
  const timeline = getOwn(ctx.timelines.getState().timelines, timelineId);
  if (!event || !timeline) return { status: 'gone' };
  const existing = mirroredItem(timeline, eventId);
  if (existing) return { status: 'duplicate', itemId: existing.id };
  const item = itemFromEvent(event, timeline, category);
  if (item === null) return { status: 'nodate' };
  if (timelineCapacity(timeline) === 0) return { status: 'full' };
  ctx.timelines.getState().changeTimeline(timelineId, (current) => appendItems(current, [item]));
  return { status: 'added', itemId: item.id };
}

/** Each event its own step, in order, without a category. */
export function addEventsToTimeline(ctx: SyncContext, eventIds: readonly string[], timelineId: string): AddCounts {
  const counts: AddCounts = { added: 0, duplicates: 0, skipped: 0 };
  for (const id of eventIds) {
    const { status } = addEventToTimeline(ctx, id, timelineId);
    if (status === 'added') counts.added += 1;
    else if (status === 'duplicate') counts.duplicates += 1;
    else counts.skipped += 1;
  }
  return counts;
}

export function toastAddResult(
  workspace: WorkspaceStore,
  result: AddToTimelineResult,
  timelineName: string,
  show: () => void,
): void {
  const toast = workspace.getState().toast;
  switch (result.status) {
    case 'added':
      toast('info', `Dodano do osi „${timelineName}”.`);
      break;
    case 'duplicate':
      toast('info', `To wydarzenie jest już na osi „${timelineName}”.`, { label: 'Pokaż', run: show });
      break;
    case 'nodate':
      toast('error', NO_DATE_MESSAGE);
      break;
    case 'full':
      toast('error', TIMELINE_LIMIT_MESSAGE);
      break;
    case 'gone':
      break;
  }
}

/**
 * A new event "Nowe wydarzenie" at the nearest minute and its item on the
 * timeline; the item's id, or null when the timeline or the case is full.
 */
export function createEventOnTimeline(
  ctx: SyncContext,
  timelineId: string,
  time: number,
  category?: string | null,
): string | null {
  const timeline = getOwn(ctx.timelines.getState().timelines, timelineId);
  if (!timeline) return null;
  const toast = ctx.workspace.getState().toast;
  if (timelineCapacity(timeline) === 0) {
    toast('error', TIMELINE_LIMIT_MESSAGE);
    return null;
  }
  const eventId = ctx.events.getState().createEvent(timeline.caseId, {
    title: NEW_EVENT_TITLE,
    start: nearestMinute(time),
  });
  if (eventId === null) {
    toast('error', EVENT_LIMIT_MESSAGE);
    return null;
  }
  const result = addEventToTimeline(ctx, eventId, timelineId, category);
  const event = getOwn(ctx.events.getState().events, eventId);
  if (result.status !== 'added' || result.itemId === undefined) return null;
  if (event) ctx.state.autoCreatedEvents.set(eventId, { timelineId, itemId: result.itemId, snapshot: event });
  return result.itemId;
}

/** Runs fn with new items' events counted as made for them, so that undoing the items deletes them. */
export function withAutoEventTracking<T>(ctx: SyncContext, fn: () => T): T {
  ctx.state.trackingDepth += 1;
  try {
    return fn();
  } finally {
    ctx.state.trackingDepth -= 1;
  }
}
