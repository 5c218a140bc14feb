// Who has the number of a phone card, as the card writes it.
import type { Person } from '../model/registryRecords';
import { personDisplayName } from '../model/recordHelpers';
import { personsWithPhone } from '../registry/phoneIndex';

export const UNASSIGNED_PHONE_TEXT = 'Nieprzypisany';

export interface PhoneOwnersLine {
  text: string;
  /** Blue with owners, grey without. */
  color: string;
}

const collator = new Intl.Collator('pl');

/** "Osoby: " and the owners' names in alphabetical order, or "Nieprzypisany" when nobody has the number. */
export function phoneOwnersLine(persons: Readonly<Record<string, Person>>, number: string): PhoneOwnersLine {
  const names = personsWithPhone(persons, number)
    .map((owner) => personDisplayName(owner.person))
    .sort(collator.compare);
  if (names.length === 0) return { text: UNASSIGNED_PHONE_TEXT, color: '#7b8794' };
  return { text: `Osoby: ${names.join(', ')}`, color: '#2f6fb5' };
}
