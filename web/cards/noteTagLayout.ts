// Size of a note slip: the note text under an element (or a cork hanging
// note), collapsed to six lines until it is expanded.
import type { FontId } from '../model/boardRecords';
import { fontFamily, type Theme } from '../ui/themes';

export const NOTE_TAG_FONT_SIZE = 15;
export const NOTE_TAG_LINE_HEIGHT = 1.25;
export const NOTE_TAG_PADDING = 8;
export const NOTE_TAG_MIN_WIDTH = 160;
export const NOTE_TAG_LINES = 6;

export interface NoteTagMetrics {
  paper: boolean;
  /** Width of the slip. */
  w: number;
  /** Width of its text. */
  tw: number;
  size: number;
  /** Height of one line. */
  line: number;
  family: string;
}

export function noteTagMetrics(width: number, theme: Theme, scale = 1, fontId?: FontId): NoteTagMetrics {
  const paper = theme.board.kind === 'grid';
  const w = Math.max(NOTE_TAG_MIN_WIDTH, width);
  const size = NOTE_TAG_FONT_SIZE * scale;
  return {
    paper,
    w,
    tw: w - 2 * NOTE_TAG_PADDING - (paper ? 3 : 0),
    size,
    line: size * NOTE_TAG_LINE_HEIGHT,
    family: fontFamily(fontId ?? theme.noteFont),
  };
}

export interface NoteTagSize {
  /** The text is taller than six lines. */
  overflow: boolean;
  /** Height of the text shown. */
  shown: number;
  /** Height of the slip. */
  height: number;
}

/** From the text's full height f (0 while not measured yet). */
export function noteTagSize(f: number, expanded: boolean, metrics: Pick<NoteTagMetrics, 'line' | 'paper'>): NoteTagSize {
  const { line, paper } = metrics;
  const overflow = f > NOTE_TAG_LINES * line + 1;
  const shown = f === 0 ? line : expanded || !overflow ? f : NOTE_TAG_LINES * line;
  return { overflow, shown, height: shown + 2 * NOTE_TAG_PADDING + (paper ? 0 : 6) };
}
