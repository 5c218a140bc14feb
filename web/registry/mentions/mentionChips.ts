// What the chips under a board card show: one per existing mentioned person,
// in list order, then one per existing mentioned place. Drawing them belongs
// to the cards; this is their data.
import type { AnnotationFields } from '../../model/boardRecords';
import { getOwn, personDisplayName } from '../../model/recordHelpers';
import type { Person, Place } from '../../model/registryRecords';
import { placeIcon } from '../../model/placeVocabulary';
import { placeMentionName } from './mentionNames';

export interface MentionChip {
  kind: 'person' | 'place';
  /** The person's or place's id. */
  id: string;
  /** mention-<personId> or place-<placeId>. */
  key: string;
  /** The scene-graph node name: mention-chip or place-chip. */
  name: 'mention-chip' | 'place-chip';
  label: string;
}

export function mentionChips(
  item: Pick<AnnotationFields, 'mentions' | 'places'>,
  persons: Readonly<Record<string, Person>>,
  places: Readonly<Record<string, Place>>,
): MentionChip[] {
  const chips: MentionChip[] = [];
  for (const id of item.mentions ?? []) {
    const person = getOwn(persons, id);
    if (person) chips.push({ kind: 'person', id, key: `mention-${id}`, name: 'mention-chip', label: `@${personDisplayName(person)}` });
  }
  for (const id of item.places ?? []) {
    const place = getOwn(places, id);
    if (!place) continue;
    const label = `${placeIcon(place)} !${placeMentionName(place) || '?'}`;
    chips.push({ kind: 'place', id, key: `place-${id}`, name: 'place-chip', label });
  }
  return chips;
}
