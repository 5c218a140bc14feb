// Which names a saved text mentions, and which records those mentions stand
// for. Matching is exact: no folding, no trimming.
import { MAX_ANNOTATION_PLACES, MAX_MENTIONS } from '../../model/limits';
import { getOwn, personDisplayName } from '../../model/recordHelpers';
import type { Person, Place } from '../../model/registryRecords';
import { isWordCharAt, isWordCharBefore, type MentionTriggerChar } from './mentionGrammar';
import { placeMentionName } from './mentionNames';

/**
 * The names that follow an unattached trigger in the texts. `names` must be
 * sorted longest first, so that the longest name standing there is taken.
 */
export function mentionedNames(
  trigger: MentionTriggerChar,
  texts: readonly string[],
  names: readonly string[],
): Set<string> {
  const found = new Set<string>();
  for (const text of texts) {
    let at = text.indexOf(trigger);
    while (at !== -1) {
      let next = at + 1;
      if (!isWordCharBefore(text, at)) {
        const name = names.find(
          (candidate) => text.startsWith(candidate, at + 1) && !isWordCharAt(text, at + 1 + candidate.length),
        );
        if (name !== undefined) {
          found.add(name);
          next = at + 1 + name.length;
        }
      }
      at = text.indexOf(trigger, next);
    }
  }
  return found;
}

interface NameIndex {
  /** Distinct non-empty names, longest first; equal lengths in record order. */
  sorted: string[];
  /** How many records bear each name. */
  counts: Map<string, number>;
}

// One index per records object and name function: a store change makes a new records object.
const nameIndexes = new WeakMap<object, WeakMap<object, NameIndex>>();

function nameIndex<T>(records: Readonly<Record<string, T>>, nameOf: (record: T) => string): NameIndex {
  let byFunction = nameIndexes.get(records);
  if (byFunction === undefined) {
    byFunction = new WeakMap();
    nameIndexes.set(records, byFunction);
  }
  let index = byFunction.get(nameOf);
  if (index === undefined) {
    const counts = new Map<string, number>();
    for (const record of Object.values(records)) {
      const name = nameOf(record);
      if (name !== '') counts.set(name, (counts.get(name) ?? 0) + 1);
    }
    const sorted = [...counts.keys()].sort((a, b) => b.length - a.length);
    index = { sorted, counts };
    byFunction.set(nameOf, index);
  }
  return index;
}

/**
 * The ids of the records the texts mention: first the previous ids (kept in
 * their order) whose names are still mentioned, then every record whose
 * mentioned name no other record bears. A shared name resolves only through
 * a previous id.
 */
export function resolveMentions<T extends { id: string }>(
  trigger: MentionTriggerChar,
  texts: readonly string[],
  previous: readonly string[],
  records: Readonly<Record<string, T>>,
  get: (id: string) => T | undefined,
  nameOf: (record: T) => string,
  limit: number,
): string[] {
  const index = nameIndex(records, nameOf);
  const found = mentionedNames(trigger, texts, index.sorted);
  if (found.size === 0) return [];
  const result: string[] = [];
  const taken = new Set<string>();
  for (const id of previous) {
    if (taken.has(id)) continue;
    const record = get(id);
    if (record === undefined || !found.has(nameOf(record))) continue;
    taken.add(id);
    result.push(id);
  }
  for (const record of Object.values(records)) {
    if (taken.has(record.id)) continue;
    const name = nameOf(record);
    if (!found.has(name) || index.counts.get(name) !== 1) continue;
    taken.add(record.id);
    result.push(record.id);
  }
  return result.slice(0, limit);
}

export function personMentions(
  texts: readonly string[],
  previous: readonly string[],
  persons: Readonly<Record<string, Person>>,
): string[] {
  return resolveMentions('@', texts, previous, persons, (id) => getOwn(persons, id), personDisplayName, MAX_MENTIONS);
}

export function placeMentions(
  texts: readonly string[],
  previous: readonly string[],
  places: Readonly<Record<string, Place>>,
): string[] {
  return resolveMentions(
    '!',
    texts,
    previous,
    places,
    (id) => getOwn(places, id),
    placeMentionName,
    MAX_ANNOTATION_PLACES,
  );
}

/**
 * Puts newName in place of oldName in every mention of oldName, leaving
 * mentions of longer names that begin with it (given among otherNames).
 */
export function renameMentionsInText(
  text: string,
  trigger: MentionTriggerChar,
  oldName: string,
  newName: string,
  otherNames: readonly string[],
): string {
  if (oldName === '' || !text.includes(trigger + oldName)) return text;
  const longer = otherNames.filter((name) => name.length > oldName.length && name.startsWith(oldName));
  const standsAt = (name: string, at: number): boolean =>
    text.startsWith(name, at) && !isWordCharAt(text, at + name.length);
  let out = '';
  let copied = 0;
  let at = text.indexOf(trigger);
  while (at !== -1) {
    let next = at + 1;
    const nameAt = at + 1;
    if (!isWordCharBefore(text, at) && standsAt(oldName, nameAt) && !longer.some((name) => standsAt(name, nameAt))) {
      out += text.slice(copied, nameAt) + newName;
      copied = nameAt + oldName.length;
      next = copied;
    }
    at = text.indexOf(trigger, next);
  }
  return copied === 0 ? text : out + text.slice(copied);
}
