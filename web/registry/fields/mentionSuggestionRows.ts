// The rows of the suggestion list under a mention being typed.
import { MAX_PLACES } from '../../model/limits';
import { personDisplayName } from '../../model/recordHelpers';
import type { Person, Place } from '../../model/registryRecords';
import type { MentionPick } from '../mentions/computeMentions';
import { foldForSearch } from '../mentions/foldForSearch';
import type { MentionTrigger, MentionTriggerChar } from '../mentions/mentionGrammar';
import { placeMentionName } from '../mentions/mentionNames';
import {
  extendsKnownName,
  foldedPlaceNames,
  showsSuggestions,
  suggestPersons,
  suggestPlaces,
} from '../mentions/mentionSuggestions';
import { placeIcon } from '../../model/placeVocabulary';

export interface MentionSuggestion {
  key: string;
  /** What the row shows. */
  text: string;
  /** A grey addition: the person's family. */
  extra?: string;
  /** What is inserted: the trigger and the name. */
  token: string;
  /** The name the typed query is compared with. */
  match: string;
  /** Null for the row that makes a new place. */
  pick: MentionPick | null;
}

export const MENTION_LIST_LABELS: Readonly<Record<MentionTriggerChar, string>> = { '@': 'Osoby', '!': 'Miejsca' };

export const NEW_PLACE_ROW_KEY = '+new';

function personRows(persons: Readonly<Record<string, Person>>, query: string): MentionSuggestion[] {
  return suggestPersons(persons, query).map((person) => {
    const name = personDisplayName(person);
    const row: MentionSuggestion = {
      key: person.id,
      text: name,
      token: `@${name}`,
      match: name,
      pick: { kind: 'person', id: person.id },
    };
    const family = person.family.trim();
    return family === '' ? row : { ...row, extra: family };
  });
}

function placeRows(places: Readonly<Record<string, Place>>, query: string): MentionSuggestion[] {
  const rows: MentionSuggestion[] = suggestPlaces(places, query).map((place) => {
    const name = placeMentionName(place);
    return {
      key: place.id,
      text: `${placeIcon(place)} ${name}`,
      token: `!${name}`,
      match: name,
      pick: { kind: 'place', id: place.id },
    };
  });
  const wanted = query.trim();
  if (wanted === '') return rows;
  const known = foldedPlaceNames(places);
  const folded = foldForSearch(wanted);
  const isKnown = known.some((entry) => entry.folded !== '' && entry.folded === folded);
  const names = known.map((entry) => placeMentionName(entry.record));
  if (!isKnown && !extendsKnownName(wanted, names) && known.length < MAX_PLACES) {
    rows.push({ key: NEW_PLACE_ROW_KEY, text: `+ Nowe miejsce „${wanted}”`, token: `!${wanted}`, match: wanted, pick: null });
  }
  return rows;
}

/** The rows for a trigger: persons for "@", places and perhaps a new place for "!". */
export function mentionSuggestionRows(
  trigger: MentionTrigger | null,
  persons: Readonly<Record<string, Person>>,
  places: Readonly<Record<string, Place>>,
): MentionSuggestion[] {
  if (trigger === null || !showsSuggestions(trigger)) return [];
  return trigger.trigger === '@' ? personRows(persons, trigger.query) : placeRows(places, trigger.query);
}
