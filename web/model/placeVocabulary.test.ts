import { describe, expect, it } from 'vitest';
import { PLACE_ICON_GROUPS, graphemeCount, isValidPlaceIcon, placeDisplayName, placeIcon } from './placeVocabulary';
import { newPlace } from './recordFactories';

describe('place icons', () => {
  it.each([
    ['a single emoji', '🏠', true],
    ['a flag of two regional indicators (one grapheme, four code units)', '🇵🇱', true],
    ['a pair of emoji', '🔥💀', true],
    ['two letters with spaces around', '  AB ', true],
    ['three emoji', '🔥💀⭐', false],
    ['blank text', '   ', false],
    ['empty text', '', false],
    ['a family emoji of 11 code units', '👨‍👩‍👧', true],
    ['two graphemes of more than 16 code units', '👨‍👩‍👧‍👦👨‍👩‍👧', false],
  ])('%s', (_name, text, valid) => {
    expect(isValidPlaceIcon(text)).toBe(valid);
  });

  it('counts graphemes, not code points', () => {
    expect(graphemeCount('🇵🇱a')).toBe(2);
  });

  it('the palette holds three groups of ten single code points, all valid icons', () => {
    expect(PLACE_ICON_GROUPS.map((g) => g.label)).toEqual(['Budynki', 'Akcja', 'Znaki']);
    for (const group of PLACE_ICON_GROUPS) {
      expect(group.icons).toHaveLength(10);
      for (const icon of group.icons) {
        expect([...icon]).toHaveLength(1);
        expect(isValidPlaceIcon(icon)).toBe(true);
      }
    }
  });

  it.each([
    ['an own icon, trimmed', { category: 'dom' as const, icon: ' 🚓 ' }, '🚓'],
    ['a blank own icon falls back to the category', { category: 'teren' as const, icon: '   ' }, '🌲'],
    ['no icon', { category: 'biznes' as const }, '🏪'],
  ])('placeIcon: %s', (_name, patch, icon) => {
    expect(placeIcon(newPlace(patch))).toBe(icon);
  });

  it('placeDisplayName trims and names blank places', () => {
    expect(placeDisplayName({ name: '  Doki ' })).toBe('Doki');
    expect(placeDisplayName({ name: ' ' })).toBe('Bez nazwy');
  });
});
