import { afterEach, describe, expect, it } from 'vitest';
import { canvasFont, measureText, resetMeasuringContext, wrapByWidth, wrapText } from './textMetrics';

// Every character 10 wide, "W" 15.
const measure = (text: string) => Array.from(text).reduce((w, c) => w + (c === 'W' ? 15 : 10), 0);

describe('wrapByWidth', () => {
  it.each([
    ['keeps a text whose words fit', 'ala ma kota', 40, 'ala ma kota'],
    ['keeps double blanks and line breaks exactly', 'a  b\n\nc \t d', 20, 'a  b\n\nc \t d'],
    ['cuts a long word into pieces no wider than the box', 'abcdefghij', 40, 'abcd\nefgh\nij'],
    ['cuts only the long word', 'ok abcdefgh ok', 40, 'ok abcd\nefgh ok'],
    ['leaves everything when the box has no width', 'abcdefghij', 0, 'abcdefghij'],
    ['puts a single character wider than the box on its own line', 'WWW', 10, 'W\nW\nW'],
    ['cuts by code points, never inside a surrogate pair', '😀😀😀', 20, '😀😀\n😀'],
    ['leaves an empty text', '', 50, ''],
  ])('%s', (_name, text, width, expected) => {
    expect(wrapByWidth(text, width, measure)).toBe(expected);
  });

  it('cuts a word of 40 "W" letters in a box 100 wide into lines no wider than 100', () => {
    const lines = wrapByWidth('W'.repeat(40), 100, measure).split('\n');
    expect(lines.length).toBeGreaterThan(1);
    for (const line of lines) expect(measure(line)).toBeLessThanOrEqual(100);
    expect(lines.join('')).toBe('W'.repeat(40));
  });
});

describe('measureText without a canvas', () => {
  afterEach(resetMeasuringContext);

  it('estimates 0.55 × size per UTF-16 code unit', () => {
    expect(measureText('abcd', 'Courier Prime', 20)).toBeCloseTo(44);
    expect(measureText('😀', 'Caveat', 10)).toBeCloseTo(11);
  });

  it('wraps with the estimate', () => {
    // 10 px per character at size 100 / 5.5.
    expect(wrapText('abcdef', 31, 'Caveat', 100 / 5.5)).toBe('abc\ndef');
  });
});

describe('canvasFont', () => {
  it.each([
    ['Courier Prime', 15, '', '15px "Courier Prime"'],
    ['Courier Prime', 12, 'bold', 'bold 12px "Courier Prime"'],
    ['Caveat', 21, '', '21px Caveat'],
    ['sans-serif', 12, '', '12px sans-serif'],
  ])('%s at %i %s', (family, size, weight, expected) => {
    expect(canvasFont(family, size, weight)).toBe(expected);
  });
});
