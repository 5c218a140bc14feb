import { describe, expect, it } from 'vitest';
import { contrastInk, hexToRgba } from './mapColors';

describe('map colours', () => {
  it.each([
    ['#A0b0C0', 0.3, 'rgba(160,176,192,0.3)'],
    ['#000000', 1, 'rgba(0,0,0,1)'],
    ['red', 0.3, 'red'],
    ['#abc', 0.3, '#abc'],
    ['#a0b0c0ff', 0.3, '#a0b0c0ff'],
    ['#a0b0cg', 0.3, '#a0b0cg'],
  ])('hexToRgba(%s, %s) is %s', (color, alpha, expected) => {
    expect(hexToRgba(color, alpha)).toBe(expected);
  });

  it.each([
    ['#ffffff', '#1c2738'],
    ['#fdd835', '#1c2738'],
    ['#212121', '#ffffff'],
    ['#1e88e5', '#ffffff'],
  ])('contrastInk(%s) is %s', (color, expected) => {
    expect(contrastInk(color)).toBe(expected);
  });
});
