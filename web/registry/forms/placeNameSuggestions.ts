// Which registry places the new place's name field offers to merge into:
// those whose name holds the typed text, accents and case aside, in Polish
// order, never the new place itself.
import { placeDisplayName } from '../../model/placeVocabulary';
import type { Place } from '../../model/registryRecords';
import { foldForSearch } from '../mentions/foldForSearch';

export const MAX_PLACE_SUGGESTIONS = 6;

const collator = new Intl.Collator('pl');

export function placeNameSuggestions(typed: string, places: Readonly<Record<string, Place>>, newPlaceId: string): Place[] {
  const q = foldForSearch(typed.trim());
  if (q === '') return [];
  return Object.values(places)
    .filter((place) => place.id !== newPlaceId && foldForSearch(placeDisplayName(place)).includes(q))
    .sort((a, b) => collator.compare(placeDisplayName(a), placeDisplayName(b)))
    .slice(0, MAX_PLACE_SUGGESTIONS);
}
