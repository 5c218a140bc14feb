import { describe, expect, it } from 'vitest';
import { newPerson, newPlace } from '../model/recordFactories';
import { byId } from '../registry/registryStoreKit';
import { distinctFamilies, filterPersons, filterPlaces } from './libraryFilters';

describe('distinctFamilies', () => {
  it('gives one entry per family whatever its case and blanks, spelled as the first met, in Polish order', () => {
    const persons = byId([
      newPerson({ id: 'a', family: ' Nowak' }),
      newPerson({ id: 'b', family: 'Żak' }),
      newPerson({ id: 'c', family: 'nowak' }),
      newPerson({ id: 'd', family: '   ' }),
      newPerson({ id: 'e', family: 'Łoś' }),
      newPerson({ id: 'f', family: 'Lis' }),
    ]);
    expect(distinctFamilies(persons)).toEqual(['Lis', 'Łoś', 'Nowak', 'Żak']);
  });
});

describe('filterPersons', () => {
  const persons = [
    newPerson({ id: 'a', family: ' Nowak' }),
    newPerson({ id: 'b', family: 'nowak ' }),
    newPerson({ id: 'c', family: 'Kowal' }),
  ];
  it.each([
    ['no filter', { onlyCase: false, family: '' }, ['a', 'b', 'c']],
    ['the chosen family lists both spellings', { onlyCase: false, family: 'Nowak' }, ['a', 'b']],
    ['only the case', { onlyCase: true, family: '' }, ['b', 'c']],
    ['the case and the family', { onlyCase: true, family: 'Nowak' }, ['b']],
  ])('%s', (_name, filter, ids) => {
    expect(filterPersons(persons, filter, new Set(['b', 'c'])).map((p) => p.id)).toEqual(ids);
  });
});

describe('filterPlaces', () => {
  const places = [newPlace({ id: 'a', category: 'dom' }), newPlace({ id: 'b', category: 'spot' }), newPlace({ id: 'c', category: 'dom' })];
  it.each([
    ['no filter', { onlyCase: false, category: '' as const }, ['a', 'b', 'c']],
    ['a category', { onlyCase: false, category: 'dom' as const }, ['a', 'c']],
    ['only the case', { onlyCase: true, category: '' as const }, ['c']],
    ['the case and a category', { onlyCase: true, category: 'spot' as const }, []],
  ])('%s', (_name, filter, ids) => {
    expect(filterPlaces(places, filter, new Set(['c'])).map((p) => p.id)).toEqual(ids);
  });
});
