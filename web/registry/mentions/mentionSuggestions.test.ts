import { describe, expect, it } from 'vitest';
import { newPerson, newPlace } from '../../model/recordFactories';
import { byId } from '../registryStoreKit';
import {
  acceptsOnEnter,
  extendsKnownName,
  showsSuggestions,
  suggestPersons,
  suggestPlaces,
} from './mentionSuggestions';

const persons = byId(
  Array.from({ length: 10 }, (_, i) => newPerson({ id: `p${i}`, firstName: `Osoba${i}`, lastName: 'Nowak' })).concat([
    newPerson({ id: 'lukasz', firstName: 'Łukasz', lastName: 'Żółw', family: 'Ballasowie' }),
  ]),
);

describe('suggestPersons', () => {
  it('offers the first 8 persons in record order for an empty query', () => {
    expect(suggestPersons(persons, '').map((p) => p.id)).toEqual(['p0', 'p1', 'p2', 'p3', 'p4', 'p5', 'p6', 'p7']);
  });

  it.each([
    ['lukasz zol', ['lukasz']],
    ['  ŻÓŁW ', ['lukasz']],
    ['ballas', ['lukasz']],
    ['osoba9', ['p9']],
    ['nikt', []],
  ])('matches %j folded against first name, last name and family', (query, ids) => {
    expect(suggestPersons(persons, query).map((p) => p.id)).toEqual(ids);
  });
});

describe('suggestPlaces', () => {
  const places = byId([
    newPlace({ id: 'blank', name: '   ' }),
    newPlace({ id: 'lodz', name: ' Łódź Fabryczna ' }),
    newPlace({ id: 'bar', name: 'Bar' }),
  ]);

  it('never offers a place without a name', () => {
    expect(suggestPlaces(places, '').map((p) => p.id)).toEqual(['lodz', 'bar']);
  });

  it('matches the folded trimmed name', () => {
    expect(suggestPlaces(places, 'lodz f').map((p) => p.id)).toEqual(['lodz']);
    expect(suggestPlaces(places, 'BA').map((p) => p.id)).toEqual(['bar']);
  });
});

describe('showsSuggestions and acceptsOnEnter', () => {
  it('shows persons for "@" alone but places only once a letter follows "!"', () => {
    expect(showsSuggestions({ trigger: '@', start: 0, query: '' })).toBe(true);
    expect(showsSuggestions({ trigger: '!', start: 0, query: '' })).toBe(false);
    expect(showsSuggestions({ trigger: '!', start: 0, query: ' ' })).toBe(false);
    expect(showsSuggestions({ trigger: '!', start: 0, query: 'B' })).toBe(true);
  });

  it.each([
    ['@', '', 'Jan', false, true],
    ['!', 'b', 'Bar', false, false],
    ['!', 'ba', 'Bar', false, true],
    ['!', 'lo', 'Łódź', false, true],
    ['!', 'ar', 'Bar', false, false],
    ['!', 'Nowe', 'Nowe', true, false],
  ])('trigger %s, query %j, row %j (new: %s) accepts Enter: %s', (trigger, query, match, isNew, expected) => {
    const found = { trigger: trigger as '@' | '!', start: 0, query };
    expect(acceptsOnEnter(found, { match, isNew })).toBe(expected);
  });
});

describe('extendsKnownName', () => {
  it.each([
    ['Bar Mleczny', ['Bar'], true],
    ['Bar.', ['Bar'], true],
    ['Barka', ['Bar'], false],
    ['Bar', ['Bar'], false],
    ['Bar x', ['', 'Pub'], false],
  ])('%j with the names %j: %s', (query, names, expected) => {
    expect(extendsKnownName(query, names)).toBe(expected);
  });
});
