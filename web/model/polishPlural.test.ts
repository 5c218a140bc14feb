import { describe, expect, it } from 'vitest';
import { polishPlural } from './polishPlural';

const WORDS = {
  wydarzenie: ['wydarzenie', 'wydarzenia', 'wydarzeń'],
  element: ['element', 'elementy', 'elementów'],
  miejsce: ['miejsce', 'miejsca', 'miejsc'],
  tablica: ['tablica', 'tablice', 'tablic'],
  kształt: ['kształt', 'kształty', 'kształtów'],
} as const;

describe('polishPlural', () => {
  // The form each number takes: 1, then 2-4 and their like past 20, else the many form.
  it.each([
    [0, 'many'],
    [1, 'one'],
    [2, 'few'],
    [4, 'few'],
    [5, 'many'],
    [12, 'many'],
    [14, 'many'],
    [21, 'many'],
    [22, 'few'],
    [25, 'many'],
    [112, 'many'],
    [122, 'few'],
  ] as const)('%i takes the %s form of every noun', (n, form) => {
    const index = { one: 0, few: 1, many: 2 }[form];
    for (const [one, few, many] of Object.values(WORDS)) {
      expect(polishPlural(n, one, few, many)).toBe(`${n} ${[one, few, many][index]}`);
    }
  });

  it.each([
    [1, '1 wydarzenie'],
    [3, '3 wydarzenia'],
    [5, '5 wydarzeń'],
    [13, '13 wydarzeń'],
    [24, '24 wydarzenia'],
    [104, '104 wydarzenia'],
    [1000, '1000 wydarzeń'],
  ])('%i → %s', (n, text) => {
    expect(polishPlural(n, ...WORDS.wydarzenie)).toBe(text);
  });
});
