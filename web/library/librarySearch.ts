// What each library drawer lists for a search text, and in which order.
import { getOwn, personDisplayName } from '../model/recordHelpers';
import { PLACE_CATEGORY_LABELS, placeDisplayName } from '../model/placeVocabulary';
import type { Person, Place } from '../model/registryRecords';
import { foldForSearch } from '../registry/mentions/foldForSearch';
import { isPhoneQuery, phoneMatches } from '../registry/phoneIndex';

const collator = new Intl.Collator('pl');

/** The folded, trimmed search text; empty lets everything pass. */
export function searchKey(text: string): string {
  return foldForSearch(text.trim());
}

/** Records whose folded name holds the search key, in their order. */
export function searchByName<T extends { name: string }>(records: readonly T[], key: string): T[] {
  return key === '' ? [...records] : records.filter((record) => foldForSearch(record.name).includes(key));
}

/** By names and family, or by a phone number when the text is a phone query; in Polish order of display names. */
export function searchPersons(persons: readonly Person[], text: string): Person[] {
  const key = searchKey(text);
  const byPhone = isPhoneQuery(text);
  const found = persons.filter((person) => {
    if (key === '') return true;
    if (foldForSearch([person.firstName, person.lastName, person.family].join(' ')).includes(key)) return true;
    return byPhone && (person.phones ?? []).some((phone) => phoneMatches(phone.number, text));
  });
  return found.sort((a, b) => collator.compare(personDisplayName(a), personDisplayName(b)));
}

/** By display name, description and category label; in Polish order of display names. */
export function searchPlaces(places: readonly Place[], text: string): Place[] {
  const key = searchKey(text);
  const found =
    key === ''
      ? [...places]
      : places.filter((place) =>
          foldForSearch([placeDisplayName(place), place.description, getOwn(PLACE_CATEGORY_LABELS, place.category) ?? ''].join(' ')).includes(key),
        );
  return found.sort((a, b) => collator.compare(placeDisplayName(a), placeDisplayName(b)));
}
