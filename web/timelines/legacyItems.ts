// Items without a case event (from before every item had one, or copies just
// made by duplication) get one; items whose event is missing get it back.
import { recordActivity, withoutActivity } from '../model/activityRecording';
import { polishPlural } from '../model/activityText';
import { MAX_EVENTS_PER_CASE } from '../model/limits';
import { newCaseEvent } from '../model/recordFactories';
import { getOwn } from '../model/recordHelpers';
import type { CaseEvent, TimelineItem } from '../model/registryRecords';
import { eventCountOfCase, normalizeCaseEvent } from '../registry/caseEvents';
import { eventFieldsFromItem, itemFieldsFromEvent } from './eventItemFields';
import type { SyncContext } from './syncContext';

export const LEGACY_LIMIT_MESSAGE =
  'Nie wszystkie dawne elementy osi dało się zamienić na wydarzenia: limit wydarzeń w quovrach.';

export const convertedLabel = (count: number): string =>
  `Przeniesiono ${polishPlural(count, 'wydarzenie', 'wydarzenia', 'wydarzeń')} osi do wydarzeń quovr`;

/** The id of the event a legacy item turns into. */
export const legacyEventId = (itemId: string): string => `e-${itemId}`;

/**
 * The event with this id: the existing one as it is, else one an undo put
 * aside, else a new one from the item's fields; null when the case is full.
 */
export function ensureItemEvent(ctx: SyncContext, caseId: string, item: TimelineItem, eventId: string): string | null {
  const events = ctx.events.getState();
  if (getOwn(events.events, eventId)) return eventId;
  const stashed = ctx.state.stashedEvents.get(eventId);
  if (stashed) {
    ctx.state.stashedEvents.delete(eventId);
    withoutActivity(() => ctx.events.getState().restoreEvent(stashed));
    return eventId;
  }
  if (eventCountOfCase(events.events, caseId) >= MAX_EVENTS_PER_CASE) return null;
  const event = normalizeCaseEvent({ ...newCaseEvent(caseId, eventFieldsFromItem(item)), id: eventId });
  withoutActivity(() => ctx.events.getState().restoreEvent(event));
  return eventId;
}

/** Links every item without an event; with `restoreMissing` also brings back the missing events of linked items. */
export function convertLegacyTimelineItems(ctx: SyncContext, restoreMissing = true): void {
  const { state } = ctx;
  if (state.converting || !ctx.events.getState().ready) return;
  state.converting = true;
  try {
    let count = 0;
    let failed = false;
    const caseIds = new Set(ctx.workspace.getState().cases.map((record) => record.id));
    for (const timeline of Object.values(ctx.timelines.getState().timelines)) {
      if (!caseIds.has(timeline.caseId)) continue;
      const linked = new Map<string, CaseEvent>();
      for (const item of timeline.events) {
        if (item.sourceEventId !== undefined) {
          const id = item.sourceEventId;
          if (!restoreMissing || getOwn(ctx.events.getState().events, id) || ctx.deletedEventIds.has(id)) continue;
          if (ensureItemEvent(ctx, timeline.caseId, item, id) === null) failed = true;
          else count += 1;
          continue;
        }
        const eventId = ensureItemEvent(ctx, timeline.caseId, item, legacyEventId(item.id));
        const event = eventId === null ? undefined : getOwn(ctx.events.getState().events, eventId);
        if (!event) {
          failed = true;
          continue;
        }
        linked.set(item.id, event);
        count += 1;
        if (state.trackingDepth > 0) {
          state.autoCreatedEvents.set(event.id, { timelineId: timeline.id, itemId: item.id, snapshot: event });
        }
      }
      if (linked.size > 0) linkItems(ctx, timeline.id, linked);
    }
    if (count > 0 && state.trackingDepth === 0) recordActivity(() => ({ label: convertedLabel(count) }));
    if (failed && !state.limitToastShown) {
      state.limitToastShown = true;
      ctx.workspace.getState().toast('error', LEGACY_LIMIT_MESSAGE);
    }
  } finally {
    state.converting = false;
  }
}

/**
 * Links the items to their events. Each item also takes its event's fields,
 * so that an event that existed before is not overwritten by the item.
 */
function linkItems(ctx: SyncContext, timelineId: string, linked: ReadonlyMap<string, CaseEvent>): void {
  withoutActivity(() =>
    ctx.timelines.getState().changeTimeline(
      timelineId,
      (current) => ({
        ...current,
        events: current.events.map((item) => {
          const event = item.sourceEventId === undefined ? linked.get(item.id) : undefined;
          return event ? { ...item, ...itemFieldsFromEvent(event, item.start), sourceEventId: event.id } : item;
        }),
        updatedAt: Date.now(),
      }),
      { record: false },
    ),
  );
}
