// The choices and checks of a chronicle card's filter.
import type { ChronicleFilter } from '../../model/boardRecords';
import { getOwn, personDisplayName } from '../../model/recordHelpers';
import type { CaseEvent, Person, Place } from '../../model/registryRecords';
import { placeDisplayName } from '../../model/placeVocabulary';

export const FILTER_ORDER_MESSAGE = '„Od” musi być przed „Do”.';

const collator = new Intl.Collator('pl');

/** The records with these ids that exist, plus the current one when it exists, by the shown name. */
function choicesOf<T>(
  records: Readonly<Record<string, T>>,
  ids: Iterable<string | null | undefined>,
  current: string | undefined,
  name: (record: T) => string,
): T[] {
  const found = new Map<string, T>();
  for (const id of [...ids, current]) {
    const record = getOwn(records, id);
    if (record !== undefined && id) found.set(id, record);
  }
  return [...found.values()].sort((a, b) => collator.compare(name(a), name(b)));
}

/** The persons taking part in the case's events, plus the filter's person. */
export function filterPersons(
  events: readonly CaseEvent[],
  persons: Readonly<Record<string, Person>>,
  current: string | undefined,
): Person[] {
  return choicesOf(persons, events.flatMap((event) => event.personIds), current, personDisplayName);
}

/** The places of the case's events, plus the filter's place. */
export function filterPlaces(
  events: readonly CaseEvent[],
  places: Readonly<Record<string, Place>>,
  current: string | undefined,
): Place[] {
  return choicesOf(places, events.map((event) => event.placeId), current, placeDisplayName);
}

/** The filter with one key set, or removed when the value is absent; no key is ever held undefined. */
export function withFilterKey<K extends keyof ChronicleFilter>(
  filter: ChronicleFilter,
  key: K,
  value: ChronicleFilter[K] | undefined,
): ChronicleFilter {
  const next: ChronicleFilter = {};
  for (const k of ['personId', 'placeId', 'from', 'to'] as const) {
    const v = k === key ? value : filter[k];
    if (v !== undefined && v !== null && v !== '') (next as Record<string, unknown>)[k] = v;
  }
  return next;
}

/** Whether the filter would start after it ends. */
export function isFilterRangeReversed(filter: ChronicleFilter): boolean {
  return filter.from !== undefined && filter.to !== undefined && filter.from > filter.to;
}
