// The chips under an element for the persons and places its texts mention.
import type { AnnotationFields } from '../model/boardRecords';
import { getOwn, personDisplayName } from '../model/recordHelpers';
import type { Person, Place } from '../model/registryRecords';
import { personsStore } from '../registry/personsStore';
import { placesStore } from '../registry/placesStore';
import { placeMentionName } from '../registry/mentions/mentionNames';
import { placeIcon } from '../model/placeVocabulary';
import { measureTextOrNull } from './textMetrics';

export type MentionRefs = Pick<AnnotationFields, 'mentions' | 'places'>;

export interface Chip {
  key: string;
  name: 'mention-chip' | 'place-chip';
  label: string;
  kind: 'person' | 'place';
  recordId: string;
}

type Registry = {
  persons: Readonly<Record<string, Person>>;
  places: Readonly<Record<string, Place>>;
};

const currentRegistry = (): Registry => ({
  persons: personsStore.getState().persons,
  places: placesStore.getState().places,
});

/** Whether any of the ids names an existing record. */
export function anyExists(ids: readonly string[] | undefined, records: Readonly<Record<string, unknown>>): boolean {
  return (ids ?? []).some((id) => getOwn(records, id) !== undefined);
}

/** Whether the element mentions a person or a place that exists (and chips are allowed at all). */
export function hasMentionChips(refs: MentionRefs, allowed: boolean, registry: Registry = currentRegistry()): boolean {
  return allowed && (anyExists(refs.mentions, registry.persons) || anyExists(refs.places, registry.places));
}

/** One chip per existing mentioned person, in list order, then one per existing place. */
export function mentionChips(refs: MentionRefs, registry: Registry = currentRegistry()): Chip[] {
  const chips: Chip[] = [];
  for (const id of refs.mentions ?? []) {
    const person = getOwn(registry.persons, id);
    if (person === undefined) continue;
    chips.push({ key: `mention-${id}`, name: 'mention-chip', label: `@${personDisplayName(person)}`, kind: 'person', recordId: id });
  }
  for (const id of refs.places ?? []) {
    const place = getOwn(registry.places, id);
    if (place === undefined) continue;
    const name = placeMentionName(place);
    chips.push({
      key: `place-${id}`,
      name: 'place-chip',
      label: `${placeIcon(place)} !${name === '' ? '?' : name}`,
      kind: 'place',
      recordId: id,
    });
  }
  return chips;
}

export const CHIP_HEIGHT = 20;
export const CHIP_GAP = 4;

/** Width of a chip's label in 12 px sans-serif; 0.6 × 12 per character without a canvas. */
export function measureChipLabel(text: string): number {
  return measureTextOrNull(text, 'sans-serif', 12) ?? text.length * 0.6 * 12;
}

/** Each chip's x and width along one row. */
export function layoutChips(chips: readonly Chip[], measure: (label: string) => number = measureChipLabel) {
  let x = 0;
  return chips.map((chip) => {
    const width = Math.ceil(measure(chip.label)) + 12;
    const placed = { chip, x, width };
    x += width + CHIP_GAP;
    return placed;
  });
}
