// The registry picker's rows: every person or place with its shown, small and
// searched texts, sorted by the shown text, filtered by a folded query.
import { personDisplayName } from '../../model/recordHelpers';
import type { Person, Place } from '../../model/registryRecords';
import { foldForSearch } from '../../registry/mentions/foldForSearch';
import { PLACE_CATEGORY_LABELS, placeDisplayName, placeIcon } from '../../model/placeVocabulary';

export interface PickerRow {
  id: string;
  text: string;
  small: string;
  /** The folded searched text. */
  folded: string;
}

/** The picker lists at most this many rows. */
export const MAX_PICKER_ROWS_SHOWN = 100;

const collator = new Intl.Collator('pl');
const sortRows = (rows: PickerRow[]): PickerRow[] => rows.sort((a, b) => collator.compare(a.text, b.text));
const joined = (...parts: string[]): string => parts.join(' ');

export function personRows(persons: Readonly<Record<string, Person>>): PickerRow[] {
  return sortRows(
    Object.values(persons).map((person) => ({
      id: person.id,
      text: personDisplayName(person),
      small: person.family,
      folded: foldForSearch(joined(person.firstName, person.lastName, person.family)),
    })),
  );
}

export function placeRows(places: Readonly<Record<string, Place>>): PickerRow[] {
  return sortRows(
    Object.values(places).map((place) => {
      const label = PLACE_CATEGORY_LABELS[place.category] ?? '';
      const name = placeDisplayName(place);
      return {
        id: place.id,
        text: name,
        small: `${placeIcon(place)} ${label}`,
        folded: foldForSearch(joined(name, place.description, label)),
      };
    }),
  );
}

/** The first rows matching the query (all for a blank query) and how many match in all. */
export function filterRows(rows: readonly PickerRow[], query: string): { listed: PickerRow[]; count: number } {
  const q = foldForSearch(query.trim());
  const matches = q === '' ? rows : rows.filter((row) => row.folded.includes(q));
  return { listed: matches.slice(0, MAX_PICKER_ROWS_SHOWN), count: matches.length };
}
