// What a thread at rest draws in one pass, worked out without mounting it:
// its path, the pieces of its line outside the cards that cover it (and,
// when translucent, those over them), its label and the pins it leaves on
// its end cards. Far out, many such threads are drawn by one shape. Only
// threads between two cards qualify: one with a note, or with an end on an
// item inside a window, is always mounted whole.
import { cardOutlinesWorld } from '../cards/cardOutlines';
import type { TuckedNoteGeometry } from '../cards/noteHeightStore';
import type { CardElement, ConnectionElement, Point } from '../model/boardRecords';
import type { Theme } from '../ui/themes';
import type { AnchorPin } from './anchorPinStore';
import { elementCentre } from './anchors';
import { tuckedNoteOutline } from './hangingNote';
import { splitThreadByCovers, type ThreadPiece } from './splitThreadByCovers';
import { crossedCards, type PlacedById } from './threadCovers';
import { curveMidpoint } from './threadCurves';
import { plainEndPoint } from './threadEndPoint';
import { threadLayerOf } from './threadLayers';
import { threadPath } from './threadPath';
import type { ThreadPart } from './ThreadView';

export type NoteGeometries = Readonly<Record<string, TuckedNoteGeometry>>;

export interface RestingThread {
  id: string;
  /** Start, control point, end. */
  path: number[];
  sag: boolean;
  /** The line's pieces; null when the whole path is drawn. */
  pieces: ThreadPiece[] | null;
  /** The pieces inside the covering cards are drawn faint (translucent threads). */
  faint: boolean;
  color: string;
  width: number;
  /** Whether this pass draws the line, and the label. */
  showsLine: boolean;
  label: string;
  labelAt: Point;
  pins: AnchorPin[];
}

const isWindow = (element: CardElement): boolean => element.kind === 'mapWindow' || element.kind === 'timelineWindow';

/** A thread the resting drawing can stand for: no note and no end on an item inside a window. */
export function isRestingDrawable(thread: ConnectionElement, from: CardElement, to: CardElement): boolean {
  if ((thread.note ?? '').trim() !== '') return false;
  return !(isWindow(from) && thread.fromItem !== undefined) && !(isWindow(to) && thread.toItem !== undefined);
}

const noteOf = (notes: NoteGeometries, id: string): TuckedNoteGeometry | undefined =>
  Object.prototype.hasOwnProperty.call(notes, id) ? notes[id] : undefined;

function coverOf(element: CardElement, theme: Theme, note: TuckedNoteGeometry | undefined): Point[][] {
  const outlines = cardOutlinesWorld(element, theme);
  return note === undefined ? outlines : [...outlines, tuckedNoteOutline(element, note)];
}

export interface RestingInput {
  thread: ConnectionElement;
  from: CardElement;
  to: CardElement;
  placed: PlacedById;
  theme: Theme;
  part: ThreadPart;
  notes: NoteGeometries;
  /** Whatever card outlines are drawn from besides the cards (the persons): a new value means new outlines. */
  outlineSource: unknown;
}

/** The drawing of a thread at rest in a pass, as its mounted view would draw it unselected and unfocused. */
export function restingThread(input: RestingInput): RestingThread {
  const { thread, from, to, placed, theme, part, notes } = input;
  const fromNote = noteOf(notes, from.id);
  const toNote = noteOf(notes, to.id);
  const a = plainEndPoint(from, elementCentre(to), fromNote);
  const b = plainEndPoint(to, elementCentre(from), toNote);
  const { path, sag } = threadPath(a, b, theme);
  const mode = part === 'all' ? threadLayerOf(thread) : 'plain';
  const showsLine = part !== 'decor';
  let holes: Point[][] = [];
  if (showsLine && mode === 'auto') holes = [...coverOf(from, theme, fromNote), ...coverOf(to, theme, toNote)];
  if (showsLine && mode === 'translucent') {
    holes = (crossedCards(thread, from, to, placed) ?? []).flatMap((card) => coverOf(card, theme, noteOf(notes, card.id)));
  }
  const pins: AnchorPin[] = [];
  if (showsLine) {
    if ((from.anchors?.length ?? 0) > 0 || fromNote !== undefined) pins.push({ elId: from.id, p: a });
    if ((to.anchors?.length ?? 0) > 0 || toNote !== undefined) pins.push({ elId: to.id, p: b });
  }
  return {
    id: thread.id,
    path,
    sag,
    pieces: holes.length > 0 ? splitThreadByCovers(path, sag, holes) : null,
    faint: mode === 'translucent',
    color: thread.color,
    width: thread.width ?? theme.connection.width,
    showsLine,
    label: part === 'line' ? '' : thread.label,
    labelAt: curveMidpoint(path),
    pins,
  };
}

interface CacheEntry {
  keys: readonly unknown[];
  value: RestingThread;
}

const cache = new WeakMap<ConnectionElement, Map<ThreadPart, CacheEntry>>();

/** What the drawing depends on; for a translucent thread every card it crosses and their notes too. */
function keysOf(input: RestingInput): unknown[] {
  const { thread, from, to, placed, theme, part, notes, outlineSource } = input;
  const keys: unknown[] = [from, to, noteOf(notes, from.id), noteOf(notes, to.id), theme.id, outlineSource];
  if (part === 'all' && threadLayerOf(thread) === 'translucent') {
    for (const card of crossedCards(thread, from, to, placed) ?? []) keys.push(card, noteOf(notes, card.id));
  }
  return keys;
}

const sameKeys = (a: readonly unknown[], b: readonly unknown[]): boolean =>
  a.length === b.length && a.every((key, i) => key === b[i]);

/** `restingThread`, kept per thread record and pass while nothing it depends on changes. */
export function cachedRestingThread(input: RestingInput): RestingThread {
  let perPart = cache.get(input.thread);
  if (!perPart) {
    perPart = new Map();
    cache.set(input.thread, perPart);
  }
  const keys = keysOf(input);
  const entry = perPart.get(input.part);
  if (entry && sameKeys(entry.keys, keys)) return entry.value;
  const value = restingThread(input);
  perPart.set(input.part, { keys, value });
  return value;
}
