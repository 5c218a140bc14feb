// Rubber stamps: which text a card stamps by default, and how large a stamp
// is drawn for its text and the room it has.
import type { BoardElement, CardStamp, StampColor } from '../model/boardRecords';

export const STAMP_COLORS: Readonly<Record<StampColor, string>> = Object.freeze({
  red: '#c4161c',
  blue: '#1d5bb8',
  black: '#1a1a1a',
});

/** The colour choices of the stamp field. */
export const STAMP_COLOR_NAMES: Readonly<Record<StampColor, string>> = Object.freeze({
  red: 'czerwony',
  blue: 'niebieski',
  black: 'czarny',
});

/** The stamp a card shows without a stamp of its own, or undefined for none. */
export function defaultStampText(element: BoardElement, isPaper: boolean, photoStamp?: string): string | undefined {
  switch (element.kind) {
    case 'photo':
      return photoStamp;
    case 'person':
      return isPaper && element.display === 'basic' ? 'KARTOTEKA' : undefined;
    case 'eventCard':
    case 'recording':
      return undefined;
    default:
      return 'MIEJSCE';
  }
}

/**
 * The element's own stamp, else the default in red; null when there is none
 * or its text is blank (an own stamp with a blank text hides the default).
 */
export function effectiveStamp(stamp: CardStamp | undefined, defaultText: string | undefined): CardStamp | null {
  const chosen = stamp ?? (defaultText !== undefined ? { text: defaultText, color: 'red' as const } : null);
  return chosen !== null && chosen.text.trim() !== '' ? chosen : null;
}

export interface StampFit {
  fontSize: number;
  width: number;
  height: number;
}

/** The size from `start` downwards (never below 11) at which the stamp fits `maxWidth`. */
export function fitStamp(text: string, start: number, maxWidth: number): StampFit {
  const n = Math.max(1, Array.from(text).length);
  const widthAt = (size: number): number => Math.ceil(n * (0.62 * size + 2) + 20);
  let size = start;
  while (size > 11 && widthAt(size) > maxWidth) size -= 1;
  return { fontSize: size, width: Math.min(widthAt(size), Math.max(maxWidth, 40)), height: Math.round(1.7 * size) };
}

export interface Box {
  x: number;
  y: number;
  width: number;
  height: number;
}

/**
 * Where a corner stamp stands in a picture box (its centre), with its fit;
 * null when the box is 60 wide or less, or 40 high or less.
 */
export function cornerStampPlace(text: string, box: Box): { x: number; y: number; fit: StampFit; maxWidth: number } | null {
  if (box.width <= 60 || box.height <= 40) return null;
  const maxWidth = box.width - 12;
  const fit = fitStamp(text, 20, maxWidth);
  return {
    x: box.x + box.width - fit.width / 2 - 6,
    y: box.y + box.height - fit.height / 2 - 8,
    fit,
    maxWidth,
  };
}
