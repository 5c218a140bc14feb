import { describe, expect, it } from 'vitest';
import { foldForSearch } from './foldForSearch';
import { findMentionTrigger, insertMention, isWordChar, isWordCharAt, isWordCharBefore } from './mentionGrammar';

describe('foldForSearch', () => {
  it.each([
    ['Żółć', 'zolc'],
    ['ŁÓDŹ', 'lodz'],
    ['Łódź', 'lodz'],
    ['Kraków-Śródmieście 12', 'krakow-srodmiescie 12'],
    // Already-composed and decomposed forms fold alike.
    ['e\u0301', 'e'],
    ['', ''],
  ])('folds %j to %j', (text, folded) => {
    expect(foldForSearch(text)).toBe(folded);
  });
});

describe('findMentionTrigger', () => {
  const atEnd = (text: string) => findMentionTrigger(text, text.length);

  it.each([
    ['Spotkanie z @Ja', { trigger: '@', start: 12, query: 'Ja' }],
    ['@', { trigger: '@', start: 0, query: '' }],
    ['@Jan K', { trigger: '@', start: 0, query: 'Jan K' }],
    ['!Stary Dom Na Rogu', { trigger: '!', start: 0, query: 'Stary Dom Na Rogu' }],
    ['linia\n!Bar', { trigger: '!', start: 6, query: 'Bar' }],
    ['tab\t@Ola', { trigger: '@', start: 4, query: 'Ola' }],
    // Only the trigger nearest to the caret counts.
    ['@Jan i !Ba', { trigger: '!', start: 7, query: 'Ba' }],
  ])('finds the trigger in %j', (text, expected) => {
    expect(atEnd(text)).toEqual(expected);
  });

  it.each([
    ['@Jan Maria K', 'two spaces after "@"'],
    ['!Stary Dom Na Rogu X', 'four spaces after "!"'],
    ['e-mail@adres', 'a letter before the trigger'],
    ['(@Jan', 'a bracket before the trigger'],
    ['@Jan\nKowalski', 'a line break before the caret'],
    ['@Jan\r', 'a carriage return before the caret'],
    ['bez wzmianki', 'no trigger at all'],
    ['', 'an empty text'],
  ])('finds none in %j (%s)', (text) => {
    expect(atEnd(text)).toBeNull();
  });

  it('finds a trigger 40 characters before the caret, not 41', () => {
    const found = `x @${'a'.repeat(39)}`;
    expect(findMentionTrigger(found, found.length)).toEqual({ trigger: '@', start: 2, query: 'a'.repeat(39) });
    const tooFar = `x @${'a'.repeat(40)}`;
    expect(findMentionTrigger(tooFar, tooFar.length)).toBeNull();
  });

  it('looks only before the caret', () => {
    expect(findMentionTrigger('@Ja i dalej', 3)).toEqual({ trigger: '@', start: 0, query: 'Ja' });
    expect(findMentionTrigger('x @Ja', 2)).toBeNull();
  });

  it('takes a caret past the text as its end', () => {
    expect(findMentionTrigger('@Ja', 99)).toEqual({ trigger: '@', start: 0, query: 'Ja' });
  });
});

describe('insertMention', () => {
  it('replaces the trigger and query by the token and one space, caret at the end', () => {
    expect(insertMention('x @Ja', 2, 5, '@Jan Kowalski')).toEqual({ text: 'x @Jan Kowalski ', caret: 16 });
  });

  it('keeps the text after the caret', () => {
    const result = insertMention('@Ja, potem', 0, 3, '@Jan');
    expect(result).toEqual({ text: '@Jan , potem', caret: 5 });
  });
});

describe('word characters', () => {
  it.each([
    ['a', true],
    ['Ż', true],
    ['7', true],
    ['٣', true],
    ['\u{1D400}', true],
    [' ', false],
    ['-', false],
    ['.', false],
    ['\u0301', false],
    ['_', false],
  ])('%j is a word character: %s', (character, expected) => {
    expect(isWordChar(character)).toBe(expected);
  });

  it('reads whole surrogate pairs on both sides of a position', () => {
    const text = 'x\u{1D400}y';
    expect(isWordCharAt(text, 1)).toBe(true);
    expect(isWordCharBefore(text, 3)).toBe(true);
    expect(isWordCharBefore(text, 0)).toBe(false);
    expect(isWordCharAt(text, 4)).toBe(false);
  });
});
