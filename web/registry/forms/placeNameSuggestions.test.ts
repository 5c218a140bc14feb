import { describe, expect, it } from 'vitest';
import type { Place } from '../../model/registryRecords';
import { placeNameSuggestions } from './placeNameSuggestions';

const registry = (names: string[]): Record<string, Place> =>
  Object.fromEntries(names.map((name, i) => [`p${i}`, { id: `p${i}`, name, category: 'spot' } as Place]));

describe('placeNameSuggestions', () => {
  it('finds "Łódź" by "lodz" and leaves out the new place', () => {
    const places = registry(['Łódź', 'Lodz nowa', 'Kraków']);
    expect(placeNameSuggestions('  lodz ', places, 'p1').map((p) => p.name)).toEqual(['Łódź']);
  });

  it('gives at most 6, in Polish order, and none for an empty text', () => {
    const places = registry(['Żaba', 'Zapora', 'Ćma', 'Cela', 'Łata', 'Lato', 'Ala', 'Dom']);
    expect(placeNameSuggestions('  ', places, 'none')).toEqual([]);
    expect(placeNameSuggestions('A', places, 'none').map((p) => p.name)).toEqual(['Ala', 'Cela', 'Ćma', 'Lato', 'Łata', 'Zapora']);
  });
});
