import { describe, expect, it } from 'vitest';
import type { Person, PersonPhone } from '../model/registryRecords';
import { newPerson } from '../model/recordFactories';
import { byId } from './registryStoreKit';
import { isPhoneQuery, personsWithPhone, phoneDigits, phoneIndex, phoneMatches, sharedPhones } from './phoneIndex';

const person = (id: string, ...numbers: (string | PersonPhone)[]): Person =>
  newPerson({ id, firstName: id, phones: numbers.map((n) => (typeof n === 'string' ? { number: n } : n)) });

const ids = (owners: readonly { person: Person }[]) => owners.map((o) => o.person.id);

describe('phone text', () => {
  it.each([
    ['+48 600-100-200', '48600100200'],
    ['(22) 123.45.67', '221234567'],
    ['brak', ''],
    ['٣٤٥ 12', '12'],
  ])('phoneDigits(%j) is %j', (text, digits) => {
    expect(phoneDigits(text)).toBe(digits);
  });

  it.each<[string, string, boolean]>([
    ['+48 600-100-200', '600 100', true],
    ['+48 600-100-200', '48600', true],
    ['+48 600-100-200', '600 200', false],
    ['600100200', '-', false],
    ['600100200', '', false],
    ['', '1', false],
  ])('phoneMatches(%j, %j) is %s', (number, query, matches) => {
    expect(phoneMatches(number, query)).toBe(matches);
  });

  it.each<[string, boolean]>([
    ['600 100', true],
    ['  +48 (600) 100-200. ', true],
    ['123', true],
    ['12', false],
    ['1 2', false],
    ['600a100', false],
    ['600/100', false],
    ['', false],
  ])('isPhoneQuery(%j) is %s', (text, isQuery) => {
    expect(isPhoneQuery(text)).toBe(isQuery);
  });
});

describe('phoneIndex', () => {
  it('lists each person once per digit string with the first phone that gives it', () => {
    const anna = person('anna', { number: '600 100 200', label: 'praca' }, { number: '600-100-200', label: 'dom' });
    const jan = person('jan', '+48 600 100 200', '600100200');
    const ola = person('ola', 'brak numeru');
    const index = phoneIndex(byId([anna, jan, ola]));
    expect([...index.keys()]).toEqual(['600100200', '48600100200']);
    expect(index.get('600100200')).toEqual([
      { person: anna, phone: anna.phones![0] },
      { person: jan, phone: jan.phones![1] },
    ]);
    expect(ids(index.get('48600100200')!)).toEqual(['jan']);
  });

  it('is built once per persons object and anew for a new one', () => {
    const persons = byId([person('a', '111'), person('b', '111')]);
    expect(phoneIndex(persons)).toBe(phoneIndex(persons));
    const changed = { ...persons, c: person('c', '111') };
    expect(phoneIndex(changed)).not.toBe(phoneIndex(persons));
    expect(ids(personsWithPhone(changed, '111'))).toEqual(['a', 'b', 'c']);
    expect(ids(personsWithPhone(persons, '111'))).toEqual(['a', 'b']);
  });
});

describe('personsWithPhone and sharedPhones', () => {
  const anna = person('anna', '600 100 200', '500 000 000', '700 700 700');
  const jan = person('jan', '+48 600 100 200', '600-100-200');
  const ewa = person('ewa', '(600) 100 200', '500000000');
  const persons = byId([anna, jan, ewa]);

  it.each<[string, string[]]>([
    ['600100200', ['anna', 'jan', 'ewa']],
    ['48 600 100 200', ['jan']],
    ['700-700-700', ['anna']],
    ['123', []],
    ['bez cyfr', []],
    ['', []],
  ])('personsWithPhone(%j) gives %j', (number, owners) => {
    expect(ids(personsWithPhone(persons, number))).toEqual(owners);
  });

  it('gives the other owners of each shared phone, in the phone order', () => {
    expect(sharedPhones(persons, anna)).toEqual([
      { phone: anna.phones![0], others: [jan, ewa] },
      { phone: anna.phones![1], others: [ewa] },
    ]);
    expect(sharedPhones(persons, jan)).toEqual([{ phone: jan.phones![1], others: [anna, ewa] }]);
  });

  it('is empty for a person whose numbers nobody else has', () => {
    const solo = person('solo', '999 999 999', '999999999');
    expect(sharedPhones(byId([solo, anna]), solo)).toEqual([]);
    expect(sharedPhones(persons, person('none'))).toEqual([]);
  });
});
