// Phone numbers of the card index: persons who share a number are found by
// the digits of their numbers, whatever blanks, dashes or prefixes they carry.
import type { Person, PersonPhone } from '../model/registryRecords';

export interface PhoneOwner {
  person: Person;
  phone: PersonPhone;
}

export interface SharedPhone {
  phone: PersonPhone;
  others: Person[];
}

export type PhoneIndex = ReadonlyMap<string, readonly PhoneOwner[]>;

type Persons = Readonly<Record<string, Person>>;

/** The text with every character other than a decimal digit removed. */
export function phoneDigits(text: string): string {
  return text.replace(/[^0-9]/g, '');
}

/** The query's digits are not empty and stand as one run within the number's digits. */
export function phoneMatches(number: string, query: string): boolean {
  const digits = phoneDigits(query);
  return digits !== '' && phoneDigits(number).includes(digits);
}

const PHONE_QUERY_CHARS = /^[0-9\s+\-().]*$/;

/** Only digits, white space and + - ( ) . with at least three digits. */
export function isPhoneQuery(text: string): boolean {
  const trimmed = text.trim();
  return PHONE_QUERY_CHARS.test(trimmed) && phoneDigits(trimmed).length >= 3;
}

// One index per persons object; a new object (every change of the store) builds a new one.
const indexes = new WeakMap<Persons, PhoneIndex>();

/**
 * Digits → the persons having a phone with those digits, in the order of the
 * persons object, each person once with the first of its phones that gives them.
 */
export function phoneIndex(persons: Persons): PhoneIndex {
  const cached = indexes.get(persons);
  if (cached) return cached;
  const index = new Map<string, PhoneOwner[]>();
  for (const person of Object.values(persons)) {
    for (const phone of person.phones ?? []) {
      const digits = phoneDigits(phone.number);
      if (digits === '') continue;
      const owners = index.get(digits);
      if (!owners) index.set(digits, [{ person, phone }]);
      else if (!owners.some((owner) => owner.person.id === person.id)) owners.push({ person, phone });
    }
  }
  indexes.set(persons, index);
  return index;
}

const NO_OWNERS: readonly PhoneOwner[] = Object.freeze([]);

/** The persons having a phone with the number's digits; none when it has no digits. */
export function personsWithPhone(persons: Persons, number: string): readonly PhoneOwner[] {
  return phoneIndex(persons).get(phoneDigits(number)) ?? NO_OWNERS;
}

/** For each phone of the person that others have as well: the phone and those others. */
export function sharedPhones(persons: Persons, person: Person): SharedPhone[] {
  const index = phoneIndex(persons);
  const shared: SharedPhone[] = [];
  for (const phone of person.phones ?? []) {
    const owners = index.get(phoneDigits(phone.number)) ?? NO_OWNERS;
    const others = owners.filter((owner) => owner.person.id !== person.id).map((owner) => owner.person);
    if (others.length > 0) shared.push({ phone, others });
  }
  return shared;
}
