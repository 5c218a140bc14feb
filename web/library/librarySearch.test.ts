import { describe, expect, it } from 'vitest';
import { newPerson, newPlace } from '../model/recordFactories';
import { searchByName, searchKey, searchPersons, searchPlaces } from './librarySearch';

const persons = [
  newPerson({ id: 'jan', firstName: 'Jan', lastName: 'Łęcki', family: 'Nowakowie', phones: [{ number: '+48 600-100-200' }] }),
  newPerson({ id: 'ada', firstName: 'Ada', lastName: 'Zięba', phones: [{ number: '60 10' }] }),
  newPerson({ id: 'bez', firstName: '', lastName: '' }),
  newPerson({ id: 'ola', firstName: 'Ola', lastName: '60' }),
];

describe('searchPersons', () => {
  it.each([
    ['an empty text lists everyone by display name', '  ', ['ada', 'bez', 'jan', 'ola']],
    ['digits with a blank find the number written with dashes', '600 100', ['jan']],
    ['a number with its prefix', '+48 600', ['jan']],
    ['names without accents', 'lecki', ['jan']],
    ['the family', 'nowak', ['jan']],
    ['two digits are no phone query: names only', '60', ['ola']],
    ['digits nobody has', '999', []],
  ])('%s', (_name, text, ids) => {
    expect(searchPersons(persons, text).map((p) => p.id)).toEqual(ids);
  });
});

describe('searchPlaces', () => {
  const places = [
    newPlace({ id: 'zoo', name: 'Zoo', category: 'teren' }),
    newPlace({ id: 'lodz', name: 'Łódź', category: 'dom', description: 'port' }),
    newPlace({ id: 'bez', name: ' ', category: 'spot' }),
  ];
  it.each([
    ['everything in Polish order of names', '', ['bez', 'lodz', 'zoo']],
    ['the name folded', 'LODZ', ['lodz']],
    ['the description', 'port', ['lodz']],
    ['the category label', 'teren', ['zoo']],
    ['"Bez nazwy" of a place without a name', 'bez nazwy', ['bez']],
  ])('%s', (_name, text, ids) => {
    expect(searchPlaces(places, text).map((p) => p.id)).toEqual(ids);
  });
});

describe('searchByName', () => {
  it('keeps the order and matches the folded name', () => {
    const records = [{ name: 'Świadek.mp3' }, { name: 'nagranie.mp4' }, { name: 'swiat.jpg' }];
    expect(searchByName(records, searchKey(' ŚWI ')).map((r) => r.name)).toEqual(['Świadek.mp3', 'swiat.jpg']);
    expect(searchByName(records, '')).toEqual(records);
  });
});
