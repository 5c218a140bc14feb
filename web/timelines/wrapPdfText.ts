// Breaking a chronicle cell's text into the lines of its column.

/** The width of a text, in the units of the width it must fit. */
export type MeasureLine = (text: string) => number;

/** The longest prefix of a word that fits, but at least one character (a surrogate pair stays whole). */
function fittingPrefix(word: string, measure: MeasureLine, width: number): string {
  const chars = Array.from(word);
  let low = 1;
  let high = chars.length;
  while (low < high) {
    const mid = Math.ceil((low + high) / 2);
    if (measure(chars.slice(0, mid).join('')) <= width) low = mid;
    else high = mid - 1;
  }
  return chars.slice(0, low).join('');
}

/**
 * The lines of a text at a width: paragraphs at line breaks, words joined by
 * one space while they fit, a word wider than the column cut into the longest
 * pieces that fit. Every paragraph gives at least one line, so an empty text
 * gives one empty line.
 */
export function wrapPdfText(text: string, measure: MeasureLine, width: number): string[] {
  const lines: string[] = [];
  for (const paragraph of text.split(/\r?\n/u)) {
    let line = '';
    for (const word of paragraph.split(/\s+/u)) {
      if (word === '') continue;
      const joined = line === '' ? word : `${line} ${word}`;
      if (measure(joined) <= width) {
        line = joined;
        continue;
      }
      if (line !== '') lines.push(line);
      let rest = word;
      while (measure(rest) > width) {
        const piece = fittingPrefix(rest, measure, width);
        if (piece.length === rest.length) break;
        lines.push(piece);
        rest = rest.slice(piece.length);
      }
      line = rest;
    }
    lines.push(line);
  }
  return lines;
}
