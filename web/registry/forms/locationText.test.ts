import { describe, expect, it } from 'vitest';
import { locationText } from './locationText';

describe('location text', () => {
  it.each([
    [null, 'Brak'],
    [{ basemap: 'main' as const, point: { x: 12.5, y: -40.4 } }, 'Los Santos · X 13, Y -40'],
    [
      { basemap: 'cayo' as const, point: { x: 4000.49, y: -5000.5 }, area: [{ x: 0, y: 0 }] },
      'Cayo Perico · obszar · X 4000, Y -5000',
    ],
  ])('%o reads %s', (location, expected) => {
    expect(locationText(location)).toBe(expected);
  });
});
