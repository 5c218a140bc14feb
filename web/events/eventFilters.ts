// The events drawer's search and its person and place filters.
import { getOwn, personDisplayName } from '../model/recordHelpers';
import type { CaseEvent, Person, Place } from '../model/registryRecords';
import { foldForSearch } from '../registry/mentions/foldForSearch';
import { placeDisplayName, placeIcon } from '../model/placeVocabulary';

type Persons = Readonly<Record<string, Person>>;
type Places = Readonly<Record<string, Place>>;

export interface EventFilter {
  query: string;
  /** The person an event must have; '' for any. */
  personId: string;
  /** The place an event must have; '' for any. */
  placeId: string;
}

export interface FilterOption {
  id: string;
  text: string;
}

const collator = new Intl.Collator('pl');

/** The names of the event's existing persons, in stored order. */
export function eventPersonNames(event: CaseEvent, persons: Persons): string[] {
  return event.personIds.flatMap((id) => {
    const person = getOwn(persons, id);
    return person ? [personDisplayName(person)] : [];
  });
}

/** Title, description, place name and person names, joined and folded. */
function searchText(event: CaseEvent, persons: Persons, places: Places): string {
  const place = getOwn(places, event.placeId);
  const parts = [event.title, event.description, place ? placeDisplayName(place) : '', ...eventPersonNames(event, persons)];
  return foldForSearch(parts.join(' '));
}

export function filterEvents(events: readonly CaseEvent[], filter: EventFilter, persons: Persons, places: Places): CaseEvent[] {
  const query = foldForSearch(filter.query.trim());
  return events.filter(
    (event) =>
      (filter.personId === '' || event.personIds.includes(filter.personId)) &&
      (filter.placeId === '' || event.placeId === filter.placeId) &&
      (query === '' || searchText(event, persons, places).includes(query)),
  );
}

/** The existing persons of the events, each once, by name. */
export function personOptions(events: readonly CaseEvent[], persons: Persons): FilterOption[] {
  const ids = new Set(events.flatMap((event) => event.personIds));
  return [...ids]
    .flatMap((id) => {
      const person = getOwn(persons, id);
      return person ? [{ id, text: personDisplayName(person) }] : [];
    })
    .sort((a, b) => collator.compare(a.text, b.text));
}

/** The existing places of the events, each once, by name; shown as icon and name. */
export function placeOptions(events: readonly CaseEvent[], places: Places): FilterOption[] {
  const ids = new Set(events.flatMap((event) => (event.placeId !== null ? [event.placeId] : [])));
  return [...ids]
    .flatMap((id) => {
      const place = getOwn(places, id);
      return place ? [{ id, name: placeDisplayName(place), text: `${placeIcon(place)} ${placeDisplayName(place)}` }] : [];
    })
    .sort((a, b) => collator.compare(a.name, b.name))
    .map(({ id, text }) => ({ id, text }));
}
