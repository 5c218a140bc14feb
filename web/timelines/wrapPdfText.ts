// Breaking a chronicle cell's text into the lines of its column.

/** The width of a text, in the units of the width it must fit. */
export type MeasureLine = (text: string) => number;

/**
 * The end of the longest run of characters from `start` that fits, but at
 * least one character. The run grows by doubling, then is narrowed by halves,
 * so that a pasted word of thousands of characters costs little more than its
 * length.
 */
function longestFit(chars: readonly string[], start: number, measure: MeasureLine, width: number): number {
  const fits = (end: number) => measure(chars.slice(start, end).join('')) <= width;
  let low = start + 1;
  let high = chars.length + 1;
  for (let span = 2; low < chars.length; span *= 2) {
    const probe = Math.min(start + span, chars.length);
    if (!fits(probe)) {
      high = probe;
      break;
    }
    low = probe;
  }
  while (high - low > 1) {
    const mid = Math.floor((low + high) / 2);
    if (fits(mid)) low = mid;
    else high = mid;
  }
  return low;
}

/**
 * The lines of a text at a width: paragraphs at line breaks, words joined by
 * one space while they fit, a word wider than the column cut into the longest
 * pieces that fit (a character outside the basic plane stays whole). Every
 * paragraph gives at least one line, so an empty text gives one empty line.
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
      if (measure(word) <= width) {
        line = word;
        continue;
      }
      const chars = Array.from(word);
      let start = 0;
      for (;;) {
        const end = longestFit(chars, start, measure, width);
        const piece = chars.slice(start, end).join('');
        if (end >= chars.length) {
          line = piece;
          break;
        }
        lines.push(piece);
        start = end;
      }
    }
    lines.push(line);
  }
  return lines;
}
