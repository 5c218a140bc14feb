// Board text sizes: the base size of note text per font and the element text scale.
import type { BoardElement, FontId } from '../model/boardRecords';
import { MAX_FONT_SCALE, MIN_FONT_SCALE } from '../model/limits';
import { fontFamily } from '../ui/themes';

/** Base size of note text in board units per font; the inline note editor uses it too. */
export const NOTE_FONT_SIZES: Readonly<Record<FontId, number>> = Object.freeze({
  'courier-prime': 17,
  'patrick-hand': 21,
  caveat: 25,
  'caveat-brush': 23,
});

export const FONT_SCALE_STEP = 0.1;

/** The base note size of a stored font id; an unknown id counts as the first font. */
export function noteFontSize(font: string): number {
  return Object.prototype.hasOwnProperty.call(NOTE_FONT_SIZES, font)
    ? NOTE_FONT_SIZES[font as FontId]
    : NOTE_FONT_SIZES['courier-prime'];
}

/** The family of the element's own text font, or the fallback when it has none. */
export function elementFontFamily(element: BoardElement, fallback: string): string {
  const font = 'textFont' in element ? element.textFont : undefined;
  return font !== undefined ? fontFamily(font) : fallback;
}

export function fontScaleOf(element: BoardElement): number {
  return ('fontScale' in element ? element.fontScale : undefined) ?? 1;
}

/** One or more steps of 0.1, rounded to one decimal at each call, kept within 0.7..2.5. */
export function stepFontScale(scale: number, steps: number): number {
  const stepped = Math.round((scale + steps * FONT_SCALE_STEP) * 10) / 10;
  return Math.min(MAX_FONT_SCALE, Math.max(MIN_FONT_SCALE, stepped));
}
