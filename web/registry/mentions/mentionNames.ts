// The names a person or a place is mentioned by.
import { personDisplayName } from '../../model/recordHelpers';
import type { Person, Place } from '../../model/registryRecords';

/** A place's trimmed name; a place with a blank name cannot be mentioned. */
export function placeMentionName(place: Pick<Place, 'name'>): string {
  return place.name.trim();
}

/** A person's name for renames: empty while first and last name are both blank. */
export function personRenameName(person: Pick<Person, 'firstName' | 'lastName'>): string {
  return person.firstName.trim() === '' && person.lastName.trim() === '' ? '' : personDisplayName(person);
}
