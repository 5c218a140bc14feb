import { describe, expect, it } from 'vitest';
import { MAX_PLACES } from '../../model/limits';
import { newPerson, newPlace } from '../../model/recordFactories';
import type { Place } from '../../model/registryRecords';
import { byId } from '../registryStoreKit';
import { mentionSuggestionRows } from './mentionSuggestionRows';

const persons = byId([
  newPerson({ id: 'jk', firstName: 'Jan', lastName: 'Kowalski', family: ' Ballasowie ' }),
  newPerson({ id: 'ola', firstName: 'Ola' }),
]);
const places = byId([newPlace({ id: 'bar', name: 'Bar', category: 'biznes', icon: '🍺' })]);
const rows = (trigger: '@' | '!', query: string, inPlaces = places) =>
  mentionSuggestionRows({ trigger, start: 0, query }, persons, inPlaces);

describe('mentionSuggestionRows', () => {
  it('offers persons with their family as the grey addition', () => {
    expect(rows('@', 'ja')).toEqual([
      { key: 'jk', text: 'Jan Kowalski', extra: 'Ballasowie', token: '@Jan Kowalski', match: 'Jan Kowalski', pick: { kind: 'person', id: 'jk' } },
    ]);
    expect(rows('@', '').map((row) => row.key)).toEqual(['jk', 'ola']);
  });

  it('offers nothing for "!" alone and no trigger at all', () => {
    expect(rows('!', '')).toEqual([]);
    expect(mentionSuggestionRows(null, persons, places)).toEqual([]);
  });

  it('offers places with their icon, then a new place named with the trimmed query', () => {
    expect(rows('!', 'ba')).toEqual([
      { key: 'bar', text: '🍺 Bar', token: '!Bar', match: 'Bar', pick: { kind: 'place', id: 'bar' } },
      { key: '+new', text: '+ Nowe miejsce „ba”', token: '!ba', match: 'ba', pick: null },
    ]);
    expect(rows('!', 'Stary Dom ').at(-1)).toMatchObject({ text: '+ Nowe miejsce „Stary Dom”', token: '!Stary Dom' });
  });

  it.each([
    ['a known name, folded', 'BAR'],
    ['a known name followed by more words', 'Bar Mleczny'],
  ])('offers no new place for %s', (_case, query) => {
    expect(rows('!', query).some((row) => row.pick === null)).toBe(false);
  });

  it('offers no new place when the registry is full', () => {
    const full: Record<string, Place> = {};
    for (let i = 0; i < MAX_PLACES; i++) full[`p${i}`] = newPlace({ id: `p${i}`, name: `Miejsce ${i}` });
    expect(rows('!', 'Nowe', full).some((row) => row.pick === null)).toBe(false);
  });
});
