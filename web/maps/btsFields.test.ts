import { describe, expect, it } from 'vitest';
import { btsFieldError, parseDecimal } from './btsFields';
import { radiusFromPoint } from './btsStations';

describe('parseDecimal', () => {
  it.each([
    [' 12,5 ', 12.5],
    ['12.5', 12.5],
    ['1,5e2', 150],
    ['-3', -3],
    ['+.5', 0.5],
    ['2E-1', 0.2],
    ['0', 0],
  ])('reads %j as %d', (text, value) => {
    expect(parseDecimal(text)).toBe(value);
  });

  it.each(['abc', '', '   ', '12,5,1', '1.2.3', '12.', '.', '-', 'e5', '1e', '0x10', '1e999', '12 5', 'Infinity', 'NaN', '١٢'])(
    'gives null for %j',
    (text) => {
      expect(parseDecimal(text)).toBeNull();
    },
  );
});

describe('btsFieldError', () => {
  const radius = 'Promień: podaj liczbę od 10 do 5000.';
  it.each([
    ['radius', '9', radius],
    ['radius', '5000.4', radius],
    ['radius', '5001', radius],
    ['radius', '', radius],
    ['radius', 'abc', radius],
    ['radius', '-400', radius],
    ['radius', '10', null],
    ['radius', '5000', null],
    ['radius', '12,5', null],
    ['radius', '1,5e2', null],
    ['x', '', 'X: podaj liczbę.'],
    ['x', 'dziesięć', 'X: podaj liczbę.'],
    ['y', '1..2', 'Y: podaj liczbę.'],
    ['x', '-123,4', null],
    ['y', '99999', null],
  ] as const)('%s %j gives %j', (field, text, message) => {
    expect(btsFieldError(field, text)).toBe(message);
  });
});

describe('radiusFromPoint', () => {
  it.each([
    [{ x: 3, y: 4 }, 10],
    [{ x: 300, y: 400 }, 500],
    [{ x: 0.5, y: 0 }, 10],
    [{ x: 100000, y: 0 }, 5000],
    [{ x: -120.6, y: 0 }, 121],
  ])('from the centre to %j is %d', (point, radius) => {
    expect(radiusFromPoint({ x: 0, y: 0 }, point)).toBe(radius);
  });
});
