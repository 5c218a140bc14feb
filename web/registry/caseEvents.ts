// Pure helpers of case events.
import type { CaseEvent } from '../model/registryRecords';
import { MAX_PERSONS_PER_EVENT } from '../model/limits';

/** Unique person ids (first kept, order kept) cut to 200; `end` kept only after a set `start`. */
export function normalizeCaseEvent(event: CaseEvent): CaseEvent {
  const personIds = [...new Set(event.personIds)].slice(0, MAX_PERSONS_PER_EVENT);
  const end = event.start !== null && event.end !== null && event.end > event.start ? event.end : null;
  const samePersons =
    personIds.length === event.personIds.length && personIds.every((id, i) => id === event.personIds[i]);
  if (samePersons && end === event.end) return event;
  return { ...event, personIds: samePersons ? event.personIds : personIds, end };
}

/** The order of case events: dated by start, then by creation; undated after, by creation. */
export function compareCaseEvents(a: CaseEvent, b: CaseEvent): number {
  if (a.start !== null && b.start !== null) return a.start - b.start || a.createdAt - b.createdAt;
  if (a.start !== null) return -1;
  if (b.start !== null) return 1;
  return a.createdAt - b.createdAt;
}

export function caseEventsOf(events: Readonly<Record<string, CaseEvent>>, caseId: string | null | undefined): CaseEvent[] {
  if (caseId === null || caseId === undefined) return [];
  return Object.values(events)
    .filter((e) => e.caseId === caseId)
    .sort(compareCaseEvents);
}

export function eventCountOfCase(events: Readonly<Record<string, CaseEvent>>, caseId: string): number {
  let n = 0;
  for (const e of Object.values(events)) if (e.caseId === caseId) n++;
  return n;
}
