// What an undo or redo of a timeline does to the case events: an undone new
// item takes its untouched auto-created event with it; a redone one brings it
// back with the same id.
import { withoutActivity } from '../model/activityRecording';
import { getOwn } from '../model/recordHelpers';
import type { CaseEvent, Timeline } from '../model/registryRecords';
import type { HistoryKind } from './timelinesStore';
import type { AutoCreatedEvent, SyncContext } from './syncContext';
import { withStateSet } from './syncContext';

export const EVENT_KEPT_MESSAGE = 'Wydarzenie zostało w quovrach (ma uzupełnione dane).';

/** The event is as it was right after its item was added. */
export function isUntouchedAutoEvent(event: CaseEvent, snapshot: CaseEvent): boolean {
  return (
    event.title === snapshot.title &&
    event.start === snapshot.start &&
    event.end === snapshot.end &&
    event.description === snapshot.description &&
    event.notes === snapshot.notes &&
    event.placeId === snapshot.placeId &&
    event.photoImageId === snapshot.photoImageId &&
    event.personIds.length === snapshot.personIds.length &&
    event.personIds.every((id, i) => id === snapshot.personIds[i])
  );
}

function isMirroredAnywhere(ctx: SyncContext, eventId: string): boolean {
  return Object.values(ctx.timelines.getState().timelines).some((timeline) =>
    timeline.events.some((item) => item.sourceEventId === eventId),
  );
}

/** A card on a board shows the event: an event card, or a recording tied to it. */
function isShownOnBoards(ctx: SyncContext, eventId: string): boolean {
  return Object.values(ctx.workspace.getState().boards).some((board) =>
    board.elements.some(
      (element) =>
        (element.kind === 'eventCard' && element.eventId === eventId) ||
        (element.kind === 'recording' && element.eventId === eventId),
    ),
  );
}

function isAutoEventOf(auto: AutoCreatedEvent | undefined, timelineId: string, itemId: string): auto is AutoCreatedEvent {
  return auto !== undefined && auto.timelineId === timelineId && auto.itemId === itemId;
}

function dropUndoneAutoEvents(ctx: SyncContext, timelineId: string, before: Timeline, after: Timeline): void {
  const remaining = new Set(after.events.map((item) => item.id));
  for (const item of before.events) {
    const eventId = item.sourceEventId;
    if (remaining.has(item.id) || eventId === undefined) continue;
    const auto = ctx.state.autoCreatedEvents.get(eventId);
    if (!isAutoEventOf(auto, timelineId, item.id)) continue;
    const event = getOwn(ctx.events.getState().events, eventId);
    if (!event || isMirroredAnywhere(ctx, eventId)) continue;
    // A card showing the event would read "Brak wydarzenia" once it went.
    if (isShownOnBoards(ctx, eventId)) continue;
    if (!isUntouchedAutoEvent(event, auto.snapshot)) {
      ctx.workspace.getState().toast('info', EVENT_KEPT_MESSAGE);
      continue;
    }
    ctx.state.stashedEvents.set(eventId, event);
    withStateSet(ctx.state, 'deletingAutoEvent', true, () =>
      withoutActivity(() => ctx.events.getState().deleteEvent(eventId)),
    );
  }
}

function restoreStashedEvents(ctx: SyncContext, after: Timeline): void {
  for (const item of after.events) {
    const eventId = item.sourceEventId;
    if (eventId === undefined || getOwn(ctx.events.getState().events, eventId)) continue;
    const stashed = ctx.state.stashedEvents.get(eventId);
    if (!stashed) continue;
    ctx.state.stashedEvents.delete(eventId);
    withoutActivity(() => ctx.events.getState().restoreEvent(stashed));
  }
}

export function createUndoEventListener(ctx: SyncContext) {
  return (timelineId: string, before: Timeline, after: Timeline, kind: HistoryKind): void => {
    if (kind === 'undo') dropUndoneAutoEvents(ctx, timelineId, before, after);
    restoreStashedEvents(ctx, after);
  };
}
