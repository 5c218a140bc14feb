// Items without a case event (from before every item had one, or copies just
// made by duplication) get one; items whose event is missing get it back.
import { recordActivity, withoutActivity } from '../model/activityRecording';
import { polishPlural } from '../model/polishPlural';
import { MAX_EVENTS_PER_CASE } from '../model/limits';
import { newCaseEvent } from '../model/recordFactories';
import { getOwn } from '../model/recordHelpers';
import type { CaseEvent, Timeline, TimelineItem } from '../model/registryRecords';
import { reportStartupStepFailure } from '../model/startupStepFailures';
import { normalizeCaseEvent } from '../registry/caseEvents';
import { eventFieldsFromItem, itemFieldsFromEvent } from './eventItemFields';
import type { SyncContext } from './syncContext';

export const LEGACY_LIMIT_MESSAGE =
  'Nie wszystkie dawne elementy osi dało się zamienić na wydarzenia: limit wydarzeń w quovrach.';

export const convertedLabel = (count: number): string =>
  `Przeniesiono ${polishPlural(count, 'wydarzenie', 'wydarzenia', 'wydarzeń')} osi do wydarzeń quovr`;

/** The id of the event a legacy item turns into. */
export const legacyEventId = (itemId: string): string => `e-${itemId}`;

/**
 * The events a conversion brings in, gathered so that they join the store in
 * one change: a store change per event would copy every event and wake every
 * listener thousands of times over on a large case.
 */
class ArrivingEvents {
  readonly events = new Map<string, CaseEvent>();
  private counts: Map<string, number> | null = null;

  constructor(private readonly ctx: SyncContext) {}

  /** Held by the store or on its way. */
  get(id: string): CaseEvent | undefined {
    return getOwn(this.ctx.events.getState().events, id) ?? this.events.get(id);
  }

  /** The case's events, held and on their way. */
  countOf(caseId: string): number {
    return this.tally().get(caseId) ?? 0;
  }

  /** How many events are on their way, to go back to with `undoTo`. */
  mark(): number {
    return this.events.size;
  }

  /** Drops the events gathered after the mark. */
  undoTo(mark: number): void {
    const dropped = [...this.events.values()].slice(mark);
    for (const event of dropped) {
      this.events.delete(event.id);
      const tally = this.tally();
      tally.set(event.caseId, (tally.get(event.caseId) ?? 1) - 1);
    }
  }

  add(event: CaseEvent): void {
    this.events.set(event.id, event);
    const tally = this.tally();
    tally.set(event.caseId, (tally.get(event.caseId) ?? 0) + 1);
  }

  /** Events per case, counted once from the store. */
  private tally(): Map<string, number> {
    if (this.counts === null) {
      this.counts = new Map();
      for (const event of Object.values(this.ctx.events.getState().events)) {
        this.counts.set(event.caseId, (this.counts.get(event.caseId) ?? 0) + 1);
      }
    }
    return this.counts;
  }

  /** Puts them in the store, in one change. */
  land(): void {
    if (this.events.size > 0) withoutActivity(() => this.ctx.events.getState().restoreEvents([...this.events.values()]));
    this.events.clear();
  }
}

/**
 * The event with this id: the existing one as it is (or on its way), else one
 * an undo put aside, else a new one from the item's fields; null when the case is full.
 */
function ensureItemEvent(ctx: SyncContext, arriving: ArrivingEvents, caseId: string, item: TimelineItem, eventId: string): string | null {
  if (arriving.get(eventId)) return eventId;
  const stashed = ctx.state.stashedEvents.get(eventId);
  if (stashed) {
    ctx.state.stashedEvents.delete(eventId);
    arriving.add(stashed);
    return eventId;
  }
  if (arriving.countOf(caseId) >= MAX_EVENTS_PER_CASE) return null;
  arriving.add(normalizeCaseEvent({ ...newCaseEvent(caseId, eventFieldsFromItem(item)), id: eventId }));
  return eventId;
}

interface TimelineConversion {
  count: number;
  failed: boolean;
  linked: Map<string, CaseEvent>;
}

/** The events one timeline's items need, gathered into `arriving`; the items to link to them. */
function convertTimeline(ctx: SyncContext, arriving: ArrivingEvents, timeline: Timeline, restoreMissing: boolean): TimelineConversion {
  const { state } = ctx;
  const result: TimelineConversion = { count: 0, failed: false, linked: new Map() };
  for (const item of timeline.events) {
    if (item.sourceEventId !== undefined) {
      const id = item.sourceEventId;
      if (!restoreMissing || arriving.get(id) || ctx.deletedEventIds.has(id)) continue;
      if (ensureItemEvent(ctx, arriving, timeline.caseId, item, id) === null) result.failed = true;
      else result.count += 1;
      continue;
    }
    const eventId = ensureItemEvent(ctx, arriving, timeline.caseId, item, legacyEventId(item.id));
    const event = eventId === null ? undefined : arriving.get(eventId);
    if (!event) {
      result.failed = true;
      continue;
    }
    result.linked.set(item.id, event);
    result.count += 1;
    if (state.trackingDepth > 0) {
      state.autoCreatedEvents.set(event.id, { timelineId: timeline.id, itemId: item.id, snapshot: event });
    }
  }
  return result;
}

/** Links every item without an event; with `restoreMissing` also brings back the missing events of linked items. */
export function convertLegacyTimelineItems(ctx: SyncContext, restoreMissing = true): void {
  const { state } = ctx;
  if (state.converting || !ctx.events.getState().ready) return;
  state.converting = true;
  try {
    let count = 0;
    let failed = false;
    const arriving = new ArrivingEvents(ctx);
    const links = new Map<string, Map<string, CaseEvent>>();
    const caseIds = new Set(ctx.workspace.getState().cases.map((record) => record.id));
    for (const timeline of Object.values(ctx.timelines.getState().timelines)) {
      if (!caseIds.has(timeline.caseId)) continue;
      // A timeline that cannot be converted is named and left as it is; the others go on.
      const mark = arriving.mark();
      let converted: TimelineConversion;
      try {
        converted = convertTimeline(ctx, arriving, timeline, restoreMissing);
      } catch (error) {
        arriving.undoTo(mark);
        reportStartupStepFailure('timeline', timeline, error);
        continue;
      }
      count += converted.count;
      failed ||= converted.failed;
      if (converted.linked.size > 0) links.set(timeline.id, converted.linked);
    }
    // The events first: an item linked to its event finds it in the store.
    arriving.land();
    for (const [timelineId, linked] of links) linkItems(ctx, timelineId, linked);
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
