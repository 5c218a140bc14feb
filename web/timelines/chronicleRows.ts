// Which case events and timeline items a chronicle lists, and in what order.
import type { ChronicleFilter } from '../model/boardRecords';
import type { CaseEvent, LinkEndpoint, Timeline, TimelineItem } from '../model/registryRecords';
import { getOwn } from '../model/recordHelpers';
import { compareCaseEvents } from '../registry/caseEvents';

export interface ChronicleRow {
  /** "e:<event id>" or "t:<timeline id>:<item id>". */
  key: string;
  kind: 'event' | 'timeline';
  start: number | null;
  end: number | null;
  title: string;
  description: string;
  placeId: string | null;
  personIds: readonly string[];
  eventId?: string;
  ref?: LinkEndpoint;
}

/** What the filter is tested on: an event, or a timeline item seen through its first place and mentions. */
export interface ChronicleFilterSubject {
  start: number | null;
  placeId: string | null;
  personIds: readonly string[];
  places?: readonly string[];
}

export interface ChronicleSources {
  events: Readonly<Record<string, CaseEvent>>;
  timelines: Readonly<Record<string, Timeline>>;
}

const NO_IDS: readonly string[] = Object.freeze([]);

export function chronicleEventMatches(record: ChronicleFilterSubject, filter: ChronicleFilter): boolean {
  if (filter.personId !== undefined && !record.personIds.includes(filter.personId)) return false;
  if (filter.placeId !== undefined && record.placeId !== filter.placeId && !record.places?.includes(filter.placeId)) {
    return false;
  }
  if (filter.from === undefined && filter.to === undefined) return true;
  if (record.start === null) return false;
  if (filter.from !== undefined && record.start < filter.from) return false;
  if (filter.to !== undefined && record.start > filter.to) return false;
  return true;
}

function eventRow(event: CaseEvent): ChronicleRow {
  return {
    key: `e:${event.id}`,
    kind: 'event',
    start: event.start,
    end: event.end,
    title: event.title,
    description: event.description,
    placeId: event.placeId,
    personIds: event.personIds,
    eventId: event.id,
  };
}

function itemSubject(item: TimelineItem): ChronicleFilterSubject {
  return {
    start: item.start,
    placeId: item.places?.[0] ?? null,
    personIds: item.mentions ?? NO_IDS,
    places: item.places ?? NO_IDS,
  };
}

function timelineRow(timeline: Timeline, item: TimelineItem, subject: ChronicleFilterSubject): ChronicleRow {
  return {
    key: `t:${timeline.id}:${item.id}`,
    kind: 'timeline',
    start: item.start,
    end: item.end,
    title: item.title,
    description: item.description,
    placeId: subject.placeId,
    personIds: subject.personIds,
    ref: { type: 'timelineEvent', docId: timeline.id, itemId: item.id },
  };
}

function compareTimelines(a: Timeline, b: Timeline): number {
  if (a.createdAt !== b.createdAt) return a.createdAt - b.createdAt;
  return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
}

/**
 * The rows of a case's chronicle: its matching events in event order and, when
 * timelines are included, the matching items of its timelines that mirror no
 * existing event. Dated rows of both kinds are merged by start (an event row
 * before a timeline row at the same start); undated events come last.
 */
export function chronicleRows(
  caseId: string,
  sources: ChronicleSources,
  filter: ChronicleFilter,
  includeTimelines: boolean,
): ChronicleRow[] {
  const events = Object.values(sources.events)
    .filter((event) => event.caseId === caseId && chronicleEventMatches(event, filter))
    .sort(compareCaseEvents)
    .map(eventRow);
  if (!includeTimelines) return events;

  const itemRows: ChronicleRow[] = [];
  const timelines = Object.values(sources.timelines)
    .filter((timeline) => timeline.caseId === caseId)
    .sort(compareTimelines);
  for (const timeline of timelines) {
    for (const item of timeline.events) {
      if (item.sourceEventId !== undefined && getOwn(sources.events, item.sourceEventId)) continue;
      const subject = itemSubject(item);
      if (chronicleEventMatches(subject, filter)) itemRows.push(timelineRow(timeline, item, subject));
    }
  }
  const dated = events.filter((row) => row.start !== null);
  const undated = events.filter((row) => row.start === null);
  // A stable sort keeps event rows ahead of timeline rows that start with them.
  const merged = [...dated, ...itemRows].sort((a, b) => (a.start as number) - (b.start as number));
  return [...merged, ...undated];
}
