import { describe, expect, it } from 'vitest';
import type { BoardElement } from '../model/boardRecords';
import { cardFields, hasScalableText, isFieldShown } from './cardFields';
import { eventEl, headingEl, noteEl, personEl, photoEl, placeEl } from './cardFixtures';
import { elementFontFamily, fontScaleOf, stepFontScale } from './fontScale';

const keys = (element: BoardElement, paper: boolean) => cardFields(element, paper).map((field) => field.key);

describe('card fields', () => {
  it.each([
    [personEl({ display: 'photo' }), true, ['stamp']],
    [personEl({ display: 'basic' }), false, ['family', 'phone', 'stamp']],
    [personEl({ display: 'full' }), true, ['family', 'phone', 'nationality', 'relations', 'notes', 'stamp']],
    [placeEl({ display: 'basic' }), true, ['category', 'description', 'stamp']],
    [placeEl({ display: 'photo' }), true, ['category', 'stamp']],
    [placeEl({ display: 'basic' }), false, ['category', 'stamp']],
    [placeEl({ display: 'photo' }), false, ['stamp']],
    [eventEl(), false, ['when', 'place', 'persons', 'description', 'stamp']],
  ])('%#: %j on paper %s', (element, paper, expected) => {
    expect(keys(element, paper)).toEqual(expected);
  });

  it('labels the fields with the texts of "Pokaż na karcie"', () => {
    expect(cardFields(personEl({ display: 'full' }), true).map((field) => field.label)).toEqual([
      'Rodzina / ekipa',
      'Telefon',
      'Narodowość',
      'Powiązania',
      'Notatki',
      'Pieczątka',
    ]);
  });

  it.each([
    ['a new person card shows its notes only', personEl(), { notes: true, family: false, stamp: false }],
    ['a new place card shows its description', placeEl(), { description: true, category: false }],
    ['a new event card shows its description, not its date', eventEl(), { description: true, when: false, persons: false }],
    ['an empty list shows nothing, not even the defaults', personEl({ shown: [] }), { notes: false, family: false }],
    ['a list replaces the defaults', personEl({ shown: ['family'] }), { notes: false, family: true }],
    ['pictures are always shown', personEl({ shown: [] }), { photo: true, media: true }],
    ['other kinds show no optional field', noteEl(), { notes: false, description: false }],
  ])('%s', (_name, element, expected) => {
    for (const [key, shown] of Object.entries(expected)) expect([key, isFieldShown(element, key)]).toEqual([key, shown]);
  });
});

describe('scalable text', () => {
  it.each([
    ['a heading', headingEl({ note: 'ma notatkę' }), true, false],
    ['a note', noteEl(), true, true],
    ['a photo without a caption', photoEl({ caption: '  ' }), true, false],
    ['a photo with a caption', photoEl({ caption: 'Opis' }), true, true],
    ['a photo with a shown note', photoEl({ note: 'x' }), true, true],
    ['a photo with a hidden note', photoEl({ note: 'x', showNote: false }), true, false],
    ['a person card showing only its stamp', personEl({ shown: ['stamp'] }), true, false],
    ['a person card showing its notes (default)', personEl({ display: 'full' }), true, true],
    ['a cork place card on photo display', placeEl({ display: 'photo', shown: ['description'] }), false, false],
    ['a paper place card on basic display with description', placeEl(), true, true],
  ])('%s: %s', (_name, element, paper, expected) => {
    expect(hasScalableText(element, paper)).toBe(expected);
  });
});

describe('font scale', () => {
  it.each([
    [1, 1, 1.1],
    [2.5, 1, 2.5],
    [0.7, -1, 0.7],
    [1, -2, 0.8],
    [0.75, 0, 0.8],
    [9, -1, 2.5],
  ])('stepFontScale(%f, %i) = %f', (scale, steps, expected) => {
    expect(stepFontScale(scale, steps)).toBe(expected);
  });

  it('reaches exactly 2 after ten steps up from 1', () => {
    let scale = 1;
    for (let i = 0; i < 10; i += 1) scale = stepFontScale(scale, 1);
    expect(scale).toBe(2);
  });

  it('reads the scale and the text font of an element', () => {
    expect(fontScaleOf(noteEl())).toBe(1);
    expect(fontScaleOf(noteEl({ fontScale: 1.4 }))).toBe(1.4);
    expect(elementFontFamily(photoEl(), 'Courier Prime')).toBe('Courier Prime');
    expect(elementFontFamily(photoEl({ textFont: 'caveat-brush' }), 'Courier Prime')).toBe('Caveat Brush');
  });
});
