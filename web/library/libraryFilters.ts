// The filters of the persons and places drawers: only what the case uses, a
// family or a category.
import type { Person, Place } from '../model/registryRecords';
import type { PersonFilter, PlaceFilter } from '../media/libraryStore';

const collator = new Intl.Collator('pl');

/**
 * The trimmed families, empty ones skipped, one per lower-cased value spelled
 * as the first person met has it, in Polish order.
 */
export function distinctFamilies(persons: Readonly<Record<string, Pick<Person, 'family'>>>): string[] {
  const byKey = new Map<string, string>();
  for (const person of Object.values(persons)) {
    const family = person.family.trim();
    const key = family.toLowerCase();
    if (family !== '' && !byKey.has(key)) byKey.set(key, family);
  }
  return [...byKey.values()].sort(collator.compare);
}

export function filterPersons<T extends Pick<Person, 'id' | 'family'>>(
  persons: readonly T[],
  filter: PersonFilter,
  used: ReadonlySet<string>,
): T[] {
  const family = filter.family.toLowerCase();
  return persons.filter(
    (person) =>
      (!filter.onlyCase || used.has(person.id)) && (family === '' || person.family.trim().toLowerCase() === family),
  );
}

export function filterPlaces<T extends Pick<Place, 'id' | 'category'>>(
  places: readonly T[],
  filter: PlaceFilter,
  used: ReadonlySet<string>,
): T[] {
  return places.filter(
    (place) => (!filter.onlyCase || used.has(place.id)) && (filter.category === '' || place.category === filter.category),
  );
}
