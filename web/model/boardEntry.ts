// The one place where a board enters the page: the workspace store's load
// from the local database, the folder loader's accepted board files and the
// archive import (`repairArchiveBoards`) pass every board through
// `repairBoard`. What comes out is safe to draw: the elements are a list of
// objects; positions, sizes, rotations, stacking order, font scales, heading
// sizes and thread widths are finite numbers within the limits; a chronicle
// card's filter is an object with real dates or none; a map window's view has
// a finite centre and a finite zoom within the record's range; the view's
// scale lies inside the zoom range, else the board opens fitted to its elements.
//
// The repair is made in memory only: the stored record stays as it was until
// the user's next change of the board writes it. Everything else (texts,
// missing records behind cards, missing thread ends, repeated ids) comes in
// as it was stored.
import type { Board, BoardElement, BoardViewport } from './boardRecords';
import { NEW_MAP_VIEW } from './recordFactories';
import {
  EVENT_CARD_SIZES,
  PERSON_CARD_SIZES,
  PHONE_CARD_SIZE,
  PLACE_CARD_SIZES,
} from './elementFactories';
import {
  MAX_BOARD_COORDINATE,
  MAX_BOARD_ZOOM,
  MAX_ELEMENT_SIZE,
  MAX_FONT_SCALE,
  MAX_HEADING_SIZE,
  MAX_MAP_ZOOM,
  MAX_THREAD_WIDTH,
  MAX_TIME,
  MIN_BOARD_ZOOM,
  MIN_FONT_SCALE,
  MIN_HEADING_SIZE,
  MIN_MAP_ZOOM,
  MIN_THREAD_WIDTH,
  MIN_TIME,
} from './limits';

export interface BoardRepair {
  /** The board as the page uses it: the stored record itself when nothing needed repair. */
  board: Board;
  /** One text per kind of repair made, naming the board; empty when none was needed. */
  warnings: string[];
  /** The stored view could not be used: the board opens fitted to its elements. */
  fitOnOpen: boolean;
}

/** The view a board with an unusable stored view holds until it is fitted on opening. */
export const NEUTRAL_VIEWPORT: BoardViewport = Object.freeze({ x: 0, y: 0, scale: 1 });

/** Each text names one kind of repair; the count of elements it touched follows it. */
export const REPAIR_TEXTS = {
  elementsObject: 'elementy zapisane jako obiekt według identyfikatorów — zamienione na listę',
  elementsInvalid: 'elementy nie są listą — tablica otwiera się pusta',
  notObject: 'pominięte wpisy, które nie są elementami',
  position: 'położenie nie jest liczbą lub leży poza tablicą',
  size: 'rozmiar nie jest liczbą, nie jest dodatni lub przekracza największy',
  rotation: 'obrót nie jest liczbą',
  order: 'kolejność (z) nie jest liczbą',
  fontScale: 'skala tekstu nie jest liczbą lub leży poza zakresem',
  headingSize: 'wielkość nagłówka nie jest liczbą lub leży poza zakresem',
  threadWidth: 'grubość nitki nie jest liczbą lub leży poza zakresem',
  chronicleFilter: 'filtr kroniki nie jest obiektem',
  chronicleDate: 'data w filtrze kroniki nie jest datą',
  chronicleRecord: 'osoba lub miejsce w filtrze kroniki nie jest identyfikatorem',
  mapView: 'widok okna mapy nie jest liczbą lub leży poza zakresem',
  viewport: 'widok nie nadaje się do użycia — tablica otworzy się dopasowana do elementów',
} as const;

export type RepairKind = keyof typeof REPAIR_TEXTS;

/** The size an element of each kind gets when its stored size is not a usable number. */
const DEFAULT_SIZES: Readonly<Record<string, { width: number; height: number }>> = {
  note: { width: 220, height: 160 },
  heading: { width: 400, height: 70 },
  photo: { width: 320, height: 240 },
  boardLink: { width: 260, height: 150 },
  person: PERSON_CARD_SIZES.basic,
  placeCard: PLACE_CARD_SIZES.basic,
  mapWindow: { width: 480, height: 360 },
  timelineWindow: { width: 560, height: 220 },
  phone: PHONE_CARD_SIZE,
  eventCard: EVENT_CARD_SIZES.basic,
  chronicleCard: { width: 320, height: 360 },
  recording: { width: 320, height: 120 },
};
const FALLBACK_SIZE = { width: 220, height: 160 };
const DEFAULT_HEADING_SIZE = 48;

type Entry = Record<string, unknown>;

function isObject(value: unknown): value is Entry {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** A finite number, or a text holding one (as a hand-edited file may); else null. */
function numberOf(value: unknown): number | null {
  if (typeof value === 'number') return Number.isFinite(value) ? value : null;
  if (typeof value === 'string' && value.trim() !== '') {
    const parsed = Number(value);
    return Number.isFinite(parsed) ? parsed : null;
  }
  return null;
}

const clamp = (value: number, min: number, max: number) => Math.min(max, Math.max(min, value));

/**
 * The board's elements as a list: a list as it is, an object keyed by id as
 * its values, anything else as no element. Readers of stored boards outside
 * the entry point (the start-up migrations, the case deletion) use it too.
 */
export function elementList(value: unknown): unknown[] {
  if (Array.isArray(value)) return value;
  if (isObject(value)) return Object.values(value);
  return [];
}

/** Counts the repairs of one board by kind. */
class Repairs {
  readonly counts = new Map<RepairKind, number>();

  note(kind: RepairKind): void {
    this.counts.set(kind, (this.counts.get(kind) ?? 0) + 1);
  }

  texts(label: string): string[] {
    return [...this.counts].map(([kind, count]) =>
      kind === 'elementsObject' || kind === 'elementsInvalid' || kind === 'viewport'
        ? `${label}: ${REPAIR_TEXTS[kind]}`
        : `${label}: ${REPAIR_TEXTS[kind]} (${count})`,
    );
  }
}

/** Copies the element on its first change, so an element needing nothing stays the very same object. */
class ElementDraft {
  private copy: Entry | null = null;

  constructor(readonly stored: Entry) {}

  get(key: string): unknown {
    return (this.copy ?? this.stored)[key];
  }

  set(key: string, value: unknown): void {
    if (Object.is(this.get(key), value)) return;
    this.copy ??= { ...this.stored };
    if (value === undefined) delete this.copy[key];
    else this.copy[key] = value;
  }

  result(): Entry {
    return this.copy ?? this.stored;
  }
}

function repairPosition(draft: ElementDraft, repairs: Repairs): void {
  let changed = false;
  for (const key of ['x', 'y']) {
    const read = numberOf(draft.get(key));
    const value = read === null ? 0 : clamp(read, -MAX_BOARD_COORDINATE, MAX_BOARD_COORDINATE);
    if (!Object.is(value, draft.get(key))) changed = true;
    draft.set(key, value);
  }
  if (changed) repairs.note('position');
}

function repairSize(draft: ElementDraft, kind: unknown, repairs: Repairs): void {
  const fallback = (typeof kind === 'string' ? DEFAULT_SIZES[kind] : undefined) ?? FALLBACK_SIZE;
  let changed = false;
  for (const key of ['width', 'height'] as const) {
    const read = numberOf(draft.get(key));
    const value = read === null || read <= 0 ? fallback[key] : Math.min(read, MAX_ELEMENT_SIZE);
    if (!Object.is(value, draft.get(key))) changed = true;
    draft.set(key, value);
  }
  if (changed) repairs.note('size');
}

/** A finite number kept as it is; anything else becomes `fallback`. */
function repairFinite(draft: ElementDraft, key: string, fallback: number, kind: RepairKind, repairs: Repairs): void {
  const read = numberOf(draft.get(key));
  const value = read === null ? fallback : read;
  if (Object.is(value, draft.get(key))) return;
  draft.set(key, value);
  repairs.note(kind);
}

/** An optional number clamped into min..max; one that is not a number is removed. */
function repairOptionalRange(
  draft: ElementDraft,
  key: string,
  min: number,
  max: number,
  kind: RepairKind,
  repairs: Repairs,
): void {
  const stored = draft.get(key);
  if (stored === undefined) return;
  const read = numberOf(stored);
  const value = read === null ? undefined : clamp(read, min, max);
  if (Object.is(value, stored)) return;
  draft.set(key, value);
  repairs.note(kind);
}

function repairChronicleFilter(draft: ElementDraft, repairs: Repairs): void {
  const stored = draft.get('filter');
  if (!isObject(stored)) {
    draft.set('filter', {});
    repairs.note('chronicleFilter');
    return;
  }
  let filter: Entry | null = null;
  const change = (key: string, value: unknown, kind: RepairKind) => {
    filter ??= { ...stored };
    if (value === undefined) delete filter[key];
    else filter[key] = value;
    repairs.note(kind);
  };
  for (const key of ['from', 'to']) {
    const value = stored[key];
    if (value === undefined) continue;
    if (typeof value !== 'number' || !Number.isFinite(value)) change(key, undefined, 'chronicleDate');
    else if (value < MIN_TIME || value > MAX_TIME) change(key, clamp(value, MIN_TIME, MAX_TIME), 'chronicleDate');
  }
  for (const key of ['personId', 'placeId']) {
    const value = stored[key];
    if (value !== undefined && typeof value !== 'string') change(key, undefined, 'chronicleRecord');
  }
  if (filter !== null) draft.set('filter', filter);
}

/**
 * A map window's view: a zoom that is not a number is a new map's, one
 * outside the record's range is clamped into it, and a centre that is not a
 * point of numbers is a new map's centre. Other keys of the view stay.
 */
function repairMapView(draft: ElementDraft, repairs: Repairs): void {
  const stored = draft.get('view');
  const view = isObject(stored) ? stored : {};
  const center = isObject(view.center) ? view.center : {};
  const x = numberOf(center.x);
  const y = numberOf(center.y);
  const read = numberOf(view.zoom);
  const zoom = read === null ? NEW_MAP_VIEW.zoom : clamp(read, MIN_MAP_ZOOM, MAX_MAP_ZOOM);
  const sound = x !== null && y !== null && Object.is(x, center.x) && Object.is(y, center.y);
  if (stored === view && sound && Object.is(zoom, view.zoom)) return;
  const point = x !== null && y !== null ? { x, y } : { ...NEW_MAP_VIEW.center };
  draft.set('view', { ...view, center: sound ? view.center : point, zoom });
  repairs.note('mapView');
}

function repairElement(stored: Entry, repairs: Repairs): Entry {
  const draft = new ElementDraft(stored);
  const kind = stored.kind;
  repairFinite(draft, 'z', 0, 'order', repairs);
  if (kind === 'connection') {
    repairOptionalRange(draft, 'width', MIN_THREAD_WIDTH, MAX_THREAD_WIDTH, 'threadWidth', repairs);
    return draft.result();
  }
  repairPosition(draft, repairs);
  repairSize(draft, kind, repairs);
  repairFinite(draft, 'rotation', 0, 'rotation', repairs);
  repairOptionalRange(draft, 'fontScale', MIN_FONT_SCALE, MAX_FONT_SCALE, 'fontScale', repairs);
  if (kind === 'heading') {
    const read = numberOf(draft.get('size'));
    const size = read === null ? DEFAULT_HEADING_SIZE : clamp(read, MIN_HEADING_SIZE, MAX_HEADING_SIZE);
    if (!Object.is(size, draft.get('size'))) {
      draft.set('size', size);
      repairs.note('headingSize');
    }
  }
  if (kind === 'chronicleCard') repairChronicleFilter(draft, repairs);
  if (kind === 'mapWindow') repairMapView(draft, repairs);
  return draft.result();
}

/** Whether the stored view can be shown: finite, its scale inside the zoom range, its corner on the board. */
export function isUsableViewport(viewport: unknown): viewport is BoardViewport {
  if (!isObject(viewport)) return false;
  const { x, y, scale } = viewport;
  if (typeof x !== 'number' || typeof y !== 'number' || typeof scale !== 'number') return false;
  if (!Number.isFinite(x) || !Number.isFinite(y) || !Number.isFinite(scale)) return false;
  if (scale < MIN_BOARD_ZOOM || scale > MAX_BOARD_ZOOM) return false;
  // The board point at the top-left of the view lies within twice the board's extent.
  const reach = 2 * MAX_BOARD_COORDINATE;
  return Math.abs(x / scale) <= reach && Math.abs(y / scale) <= reach;
}

function boardLabel(board: Board): string {
  const name = typeof board.name === 'string' ? board.name : '';
  return `Tablica „${name}” (${String(board.id)})`;
}

/** The board as the page uses it, with what was repaired. Never throws on a stored board of any shape. */
export function repairBoard(stored: Board): BoardRepair {
  const repairs = new Repairs();
  const raw = stored.elements as unknown;
  let entries: unknown[];
  if (Array.isArray(raw)) entries = raw;
  else {
    entries = elementList(raw);
    repairs.note(isObject(raw) ? 'elementsObject' : 'elementsInvalid');
  }

  let elementsChanged = entries !== raw;
  const elements: BoardElement[] = [];
  for (const entry of entries) {
    if (!isObject(entry)) {
      repairs.note('notObject');
      elementsChanged = true;
      continue;
    }
    const repaired = repairElement(entry, repairs);
    if (repaired !== entry) elementsChanged = true;
    elements.push(repaired as unknown as BoardElement);
  }

  const fitOnOpen = !isUsableViewport(stored.viewport);
  if (fitOnOpen) repairs.note('viewport');
  const parentMissing = stored.parentBoardId === undefined;

  if (!elementsChanged && !fitOnOpen && !parentMissing) return { board: stored, warnings: [], fitOnOpen: false };
  const board: Board = {
    ...stored,
    ...(elementsChanged ? { elements } : {}),
    ...(fitOnOpen ? { viewport: { ...NEUTRAL_VIEWPORT } } : {}),
    // A board written before sub-boards existed has no parent field: it is a root.
    ...(parentMissing ? { parentBoardId: null } : {}),
  };
  return { board, warnings: repairs.texts(boardLabel(stored)), fitOnOpen };
}

/** Boards repaired on entry whose stored view could not be used, until each is opened and fitted. */
const boardsToFit = new Set<string>();

/** Whether the board must be fitted to its elements as it opens; answers true once per repair. */
export function takeFitOnOpen(boardId: string): boolean {
  return boardsToFit.delete(boardId);
}

/**
 * Every board of a load through the entry point: the boards as the page uses
 * them, in the same order. The repairs are told on the console, and the
 * boards whose view must be fitted are noted for `takeFitOnOpen`.
 */
export function repairEnteringBoards(stored: readonly Board[], source: string): Board[] {
  return stored.map((record) => {
    const { board, warnings, fitOnOpen } = repairBoard(record);
    if (fitOnOpen) boardsToFit.add(board.id);
    if (warnings.length > 0) console.warn(`Naprawiono tablicę przy wczytaniu (${source})`, warnings);
    return board;
  });
}

/**
 * The boards read from an archive, as the page uses them. The archive
 * import calls this on the boards it read before handing them to the
 * workspace store's `importLoaded`.
 */
export function repairArchiveBoards(stored: readonly Board[]): Board[] {
  return repairEnteringBoards(stored, 'archiwum');
}
