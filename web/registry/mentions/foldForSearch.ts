// The folding every search list of the page compares with: accents and case
// do not matter, so "Łódź" and "lodz" find each other.

const COMBINING_MARKS = /[\u0300-\u036f]/g;
const STROKED_L = /[łŁ]/g;

/** Canonical decomposition without combining marks, "ł"/"Ł" as "l", lower case. */
export function foldForSearch(text: string): string {
  return text.normalize('NFD').replace(COMBINING_MARKS, '').replace(STROKED_L, 'l').toLowerCase();
}
