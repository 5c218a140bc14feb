import { describe, expect, it } from 'vitest';
import { newPerson, newPlace } from '../model/recordFactories';
import { placeIcon } from '../model/placeVocabulary';
import { hasMentionChips, layoutChips, measureChipLabel, mentionChips } from './mentionChips';

const registry = () => {
  const jan = { ...newPerson({ firstName: 'Jan', lastName: 'Kowalski' }), id: 'jan' };
  const anon = { ...newPerson({}), id: 'anon' };
  const bank = { ...newPlace({ name: '  Bank Fleeca ', category: 'biznes' }), id: 'bank' };
  const blank = { ...newPlace({ name: '   ', icon: '🚗' }), id: 'blank' };
  return {
    persons: { jan, anon },
    places: { bank, blank },
  };
};

describe('mention chips', () => {
  it('lists existing persons in order, then existing places, skipping deleted records', () => {
    const chips = mentionChips({ mentions: ['gone', 'anon', 'jan'], places: ['blank', 'nope', 'bank'] }, registry());
    expect(chips.map((chip) => [chip.key, chip.name, chip.label])).toEqual([
      ['mention-anon', 'mention-chip', '@Bez nazwy'],
      ['mention-jan', 'mention-chip', '@Jan Kowalski'],
      ['place-blank', 'place-chip', '🚗 !?'],
      ['place-bank', 'place-chip', `${placeIcon(registry().places.bank)} !Bank Fleeca`],
    ]);
  });

  it.each([
    ['a deleted person and an existing place', { mentions: ['gone'], places: ['bank'] }, true, true],
    ['only deleted records', { mentions: ['gone'], places: ['nope'] }, true, false],
    ['nothing mentioned', {}, true, false],
    ['chips not allowed (export, record cards)', { mentions: ['jan'] }, false, false],
    ['an id that is an object key of every object', { mentions: ['constructor', '__proto__'] }, true, false],
  ])('%s', (_name, refs, allowed, expected) => {
    expect(hasMentionChips(refs, allowed, registry())).toBe(expected);
  });

  it('places chips 4 apart, each as wide as its label plus 12', () => {
    const chips = mentionChips({ mentions: ['jan', 'anon'] }, registry());
    const placed = layoutChips(chips, (label) => label.length * 5.5);
    expect(placed.map(({ x, width }) => [x, width])).toEqual([
      [0, Math.ceil(13 * 5.5) + 12],
      [Math.ceil(13 * 5.5) + 12 + 4, Math.ceil(10 * 5.5) + 12],
    ]);
  });

  it('measures 0.6 × 12 per character without a canvas', () => {
    expect(measureChipLabel('@Jan')).toBeCloseTo(28.8);
  });
});
