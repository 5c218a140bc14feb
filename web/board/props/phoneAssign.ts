// Giving a phone card's number to a person of the card index.
import { MAX_PHONES } from '../../model/limits';
import { getOwn, personDisplayName } from '../../model/recordHelpers';
import type { Person } from '../../model/registryRecords';
import { personsWithPhone } from '../../registry/phoneIndex';
import { personsStore } from '../../registry/personsStore';

export const PHONE_LIMIT_MESSAGE = `Limit ${MAX_PHONES} numerów osoby.`;

const collator = new Intl.Collator('pl');

/**
 * The persons who do not own the number and whose display name contains the
 * trimmed query (letter case ignored), by display name.
 */
export function assignCandidates(persons: Readonly<Record<string, Person>>, number: string, query: string): Person[] {
  const owners = new Set(personsWithPhone(persons, number).map((owner) => owner.person.id));
  const wanted = query.trim().toLowerCase();
  return Object.values(persons)
    .filter((person) => !owners.has(person.id) && personDisplayName(person).toLowerCase().includes(wanted))
    .sort((a, b) => collator.compare(personDisplayName(a), personDisplayName(b)));
}

export type AssignOutcome = 'assigned' | 'limit' | 'missing';

/** Adds the number, with its label when it has one, to the person's phones; nothing at the limit. */
export function assignPhone(personId: string, number: string, label?: string): AssignOutcome {
  const person = getOwn(personsStore.getState().persons, personId);
  if (!person) return 'missing';
  const phones = person.phones ?? [];
  if (phones.length >= MAX_PHONES) return 'limit';
  personsStore.getState().updatePerson(personId, { phones: [...phones, label ? { number, label } : { number }] });
  return 'assigned';
}
