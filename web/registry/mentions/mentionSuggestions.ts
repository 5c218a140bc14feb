// Which persons and places are offered while a mention is typed, and when
// Enter takes the highlighted one.
import type { Person, Place } from '../../model/registryRecords';
import { foldForSearch } from './foldForSearch';
import { isWordChar, type MentionTrigger } from './mentionGrammar';
import { placeMentionName } from './mentionNames';

export const MAX_MENTION_SUGGESTIONS = 8;

interface Searchable<T> {
  record: T;
  /** The folded text a query is looked for in. */
  folded: string;
}

// Folded texts per records object, so that each typed letter folds only the query.
const searchables = new WeakMap<object, Searchable<unknown>[]>();

function searchable<T>(records: Readonly<Record<string, T>>, text: (record: T) => string): Searchable<T>[] {
  let list = searchables.get(records) as Searchable<T>[] | undefined;
  if (list === undefined) {
    list = Object.values(records).map((record) => ({ record, folded: foldForSearch(text(record)) }));
    searchables.set(records, list);
  }
  return list;
}

function firstMatches<T>(list: readonly Searchable<T>[], matches: (entry: Searchable<T>) => boolean): T[] {
  const out: T[] = [];
  for (const entry of list) {
    if (!matches(entry)) continue;
    out.push(entry.record);
    if (out.length === MAX_MENTION_SUGGESTIONS) break;
  }
  return out;
}

/** The first 8 persons, in record order, whose names or family contain the query (folded). */
export function suggestPersons(persons: Readonly<Record<string, Person>>, query: string): Person[] {
  const q = foldForSearch(query.trim());
  const list = searchable(persons, (person) => `${person.firstName} ${person.lastName} ${person.family}`);
  return firstMatches(list, (entry) => entry.folded.includes(q));
}

/** The places with their folded mention names, in record order; cached per records object. */
export function foldedPlaceNames(places: Readonly<Record<string, Place>>): readonly Searchable<Place>[] {
  return searchable(places, placeMentionName);
}

/** The first 8 places, in record order, with a name that contains the query (folded). */
export function suggestPlaces(places: Readonly<Record<string, Place>>, query: string): Place[] {
  const q = foldForSearch(query.trim());
  return firstMatches(foldedPlaceNames(places), (entry) => entry.folded !== '' && entry.folded.includes(q));
}

/** Persons are offered at once; places only once something follows the "!". */
export function showsSuggestions(trigger: MentionTrigger): boolean {
  return trigger.trigger === '@' || trigger.query.trim() !== '';
}

/** Whether Enter (without the arrow keys) takes the highlighted row. */
export function acceptsOnEnter(trigger: MentionTrigger, row: { match: string; isNew: boolean }): boolean {
  if (trigger.trigger === '@') return true;
  if (row.isNew) return false;
  const q = foldForSearch(trigger.query.trim());
  return q.length >= 2 && foldForSearch(row.match).startsWith(q);
}

/** Whether the query is a known name followed by more (a non-word character after it). */
export function extendsKnownName(query: string, names: Iterable<string>): boolean {
  for (const name of names) {
    if (name === '' || name.length >= query.length || !query.startsWith(name)) continue;
    if (!isWordChar(String.fromCodePoint(query.codePointAt(name.length) as number))) return true;
  }
  return false;
}
