import { beforeAll, describe, expect, it } from 'vitest';
import { interFonts } from './chronicleFixtures';
import { embedFonts } from './chroniclePdf';
import { PDF_COLUMNS, PDF_PAGE_A4 } from './chronicleLayout';
import { wrapPdfText } from './wrapPdfText';

// One unit per character: the width of a line is its length.
const byLength = (text: string) => Array.from(text).length;

describe('wrapPdfText', () => {
  it.each([
    ['an empty text is one empty line', '', 10, ['']],
    ['words join with one space while they fit', 'ala  ma\tkota', 10, ['ala ma', 'kota']],
    ['a line exactly as wide as the column stays whole', 'abcde fghij', 5, ['abcde', 'fghij']],
    ['line breaks start paragraphs; an empty one is an empty line', 'a\n\nb\r\nc', 10, ['a', '', 'b', 'c']],
    ['a long word is cut into the longest pieces that fit', 'abcdefghijk', 4, ['abcd', 'efgh', 'ijk']],
    ['a word of whole pieces leaves no empty line', 'abcdefgh', 4, ['abcd', 'efgh']],
    ['a long word after a line starts on a line of its own', 'ab cdefghij', 4, ['ab', 'cdef', 'ghij']],
    ['the word after a cut word joins its last piece', 'x abcdefg hi', 5, ['x', 'abcde', 'fg hi']],
    ['a column narrower than one character still takes one a line', 'abc', 0.5, ['a', 'b', 'c']],
    ['white space alone is one empty line', '   \t ', 10, ['']],
    ['a character outside the basic plane is never split', '😀😀😀', 2, ['😀😀', '😀']],
  ])('%s', (_name, text, width, lines) => {
    expect(wrapPdfText(text, byLength, width)).toEqual(lines);
  });

  describe('with the Inter metrics', () => {
    let measure: (text: string) => number;
    beforeAll(async () => {
      const fonts = await embedFonts(interFonts());
      measure = (text) => fonts.measure(text, 9, false);
    });

    it('breaks a word wider than the "Kto" column into pieces that fit, none empty', () => {
      const width = (PDF_PAGE_A4.width - 80) * PDF_COLUMNS[2] - 8;
      const word = 'Konstantynopolitańczykówna'.repeat(4);
      const lines = wrapPdfText(word, measure, width);
      expect(lines.length).toBeGreaterThan(2);
      expect(lines.join('')).toBe(word);
      for (const line of lines) {
        expect(line).not.toBe('');
        expect(measure(line)).toBeLessThanOrEqual(width);
      }
      // Each piece but the last is the longest that fits.
      for (const [index, line] of lines.slice(0, -1).entries()) {
        expect(measure(line + lines[index + 1][0])).toBeGreaterThan(width);
      }
    });
  });
});
