// Legacy dated tags: "#D.M.YYYY H:MM" written into texts, and the `times`
// annotations they left on elements, shapes and timeline items.
import { MAX_NAME_LENGTH } from '../limits';

/** A dated tag, neither preceded nor followed directly by a letter or digit of any script. */
export const DATED_TAG_PATTERN = /(?<![\p{L}\p{N}])#\d{1,2}\.\d{1,2}\.\d{4} +\d{1,2}:\d{2}(?![\p{L}\p{N}])/gu;

/** Removes dated tags and empty brackets left behind, collapses whitespace, trims and cuts to a name's length. */
export function cleanTitle(text: string): string {
  return text
    .replace(DATED_TAG_PATTERN, '')
    .replace(/\(\s*\)|\[\s*\]/g, '')
    .replace(/\s+/g, ' ')
    .trim()
    .slice(0, MAX_NAME_LENGTH);
}

/** The first line (split at line feeds) that is not empty after cleaning; empty when none. */
export function firstCleanLine(text: string | undefined): string {
  for (const line of (text ?? '').split('\n')) {
    const clean = cleanTitle(line);
    if (clean) return clean;
  }
  return '';
}
