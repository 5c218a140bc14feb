// What a timeline item and the case event it mirrors share, and how one is
// made from the other.
import { newTimelineItem } from '../model/recordFactories';
import type { CaseEvent, Timeline, TimelineCategory, TimelineItem } from '../model/registryRecords';
import { eventDisplayTitle } from '../registry/eventDisplayTitle';

/** The fields an item and its event keep equal. */
export type MirroredFields = Pick<TimelineItem, 'title' | 'start' | 'end' | 'description'>;

/** The category of an item made when the timeline has none. */
export const FALLBACK_CATEGORY: TimelineCategory = { name: 'Inne', color: '#95a5a6' };

/** What an item takes from its event; an undated event leaves the item at `fallbackStart`, as a point. */
export function itemFieldsFromEvent(event: CaseEvent, fallbackStart: number): MirroredFields {
  return {
    title: eventDisplayTitle(event),
    start: event.start ?? fallbackStart,
    end: event.start === null ? null : event.end,
    description: event.description,
  };
}

export function sameMirroredFields(item: MirroredFields, fields: MirroredFields): boolean {
  return (
    item.title === fields.title &&
    item.start === fields.start &&
    item.end === fields.end &&
    item.description === fields.description
  );
}

/** Whether the item shows its event as it is now. */
export function itemMatchesEvent(item: TimelineItem, event: CaseEvent): boolean {
  return sameMirroredFields(item, itemFieldsFromEvent(event, item.start));
}

/** The event an item without one turns into. */
export function eventFieldsFromItem(
  item: TimelineItem,
): Pick<CaseEvent, 'title' | 'start' | 'end' | 'description' | 'notes' | 'personIds' | 'placeId' | 'photoImageId'> {
  return {
    title: item.title,
    start: item.start,
    end: item.end,
    description: item.description,
    notes: item.note ?? '',
    personIds: [...new Set(item.mentions ?? [])],
    placeId: item.places?.[0] ?? null,
    photoImageId: item.imageId,
  };
}

/**
 * A new item mirroring the event, in the named category of the timeline, else
 * its first category; null for an undated event.
 */
export function itemFromEvent(event: CaseEvent, timeline: Timeline, category?: string | null): TimelineItem | null {
  if (event.start === null) return null;
  const chosen =
    timeline.categories.find((c) => c.name === category) ?? timeline.categories[0] ?? FALLBACK_CATEGORY;
  return {
    ...newTimelineItem(event.start, chosen.name, chosen.color),
    ...itemFieldsFromEvent(event, event.start),
    sourceEventId: event.id,
  };
}

/** The first item of the timeline mirroring the event. */
export function mirroredItem(timeline: Timeline, eventId: string): TimelineItem | undefined {
  return timeline.events.find((item) => item.sourceEventId === eventId);
}
