import { describe, expect, it } from 'vitest';
import { newPerson, newPlace } from '../../model/recordFactories';
import { byId } from '../registryStoreKit';
import { computeMentions, computeTextMentions, sameMentions } from './computeMentions';
import { mentionChips } from './mentionChips';

const registry = {
  persons: byId([
    newPerson({ id: 'a1', firstName: 'Anna', lastName: 'Nowak' }),
    newPerson({ id: 'a2', firstName: 'Anna', lastName: 'Nowak' }),
    newPerson({ id: 'jan', firstName: 'Jan' }),
  ]),
  places: byId([newPlace({ id: 'bar', name: 'Bar', icon: '🍺' }), newPlace({ id: 'blank', name: ' ' })]),
};

describe('computeMentions', () => {
  it('reads every text and counts a picked twin that no stored list held', () => {
    const texts = ['Spotkanie: @Anna Nowak', 'notatka: @Jan w !Bar'];
    expect(computeMentions(texts, undefined, [], registry)).toEqual({ mentions: ['jan'], places: ['bar'] });
    expect(computeMentions(texts, undefined, [{ kind: 'person', id: 'a2' }], registry)).toEqual({
      mentions: ['a2', 'jan'],
      places: ['bar'],
    });
  });

  it('keeps the stored ids first and drops those no longer mentioned', () => {
    const previous = { mentions: ['jan', 'a1'], places: ['bar'] };
    expect(computeMentions(['@Anna Nowak'], previous, [], registry)).toEqual({ mentions: ['a1'], places: [] });
  });

  it('computeTextMentions reads the own text and the note with one pick', () => {
    const result = computeTextMentions('@Anna Nowak', '!Bar', {}, { kind: 'person', id: 'a1' }, registry);
    expect(result).toEqual({ mentions: ['a1'], places: ['bar'] });
  });
});

describe('sameMentions', () => {
  it.each([
    [{ mentions: [], places: [] }, {}, true],
    [{ mentions: ['a'], places: [] }, { mentions: ['a'] }, true],
    [{ mentions: ['a', 'b'], places: [] }, { mentions: ['b', 'a'] }, false],
    [{ mentions: [], places: ['x'] }, { places: [] }, false],
  ])('%j and %j are the same: %s', (a, b, expected) => {
    expect(sameMentions(a, b)).toBe(expected);
  });
});

describe('mentionChips', () => {
  it('gives one chip per existing person in list order, then per existing place', () => {
    const chips = mentionChips({ mentions: ['jan', 'gone', 'a1'], places: ['gone', 'blank', 'bar'] }, registry.persons, registry.places);
    expect(chips.map(({ key, name, label }) => ({ key, name, label }))).toEqual([
      { key: 'mention-jan', name: 'mention-chip', label: '@Jan' },
      { key: 'mention-a1', name: 'mention-chip', label: '@Anna Nowak' },
      { key: 'place-blank', name: 'place-chip', label: '\u{1F4CC} !?' },
      { key: 'place-bar', name: 'place-chip', label: '🍺 !Bar' },
    ]);
  });

  it('gives no chips when only deleted records are mentioned', () => {
    expect(mentionChips({ mentions: ['gone'], places: ['gone'] }, registry.persons, registry.places)).toEqual([]);
  });
});
