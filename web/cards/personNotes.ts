// Whether a person card's person has notes: a shown but empty notes field
// makes no info slip, and a hanging note then starts under the photo.
import type { Person } from '../model/registryRecords';
import { getOwn } from '../model/recordHelpers';
import { usePersons } from '../registry/personsStore';

export function hasPersonNotes(persons: Readonly<Record<string, Person>>, personId: string): boolean {
  return (getOwn(persons, personId)?.notes ?? '').trim() !== '';
}

/** True for anything that is not a person card (null), else whether its person has notes. */
export function usePersonHasNotes(personId: string | null): boolean {
  return usePersons((s) => personId === null || hasPersonNotes(s.persons, personId));
}
