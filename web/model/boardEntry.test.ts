import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  elementList,
  NEUTRAL_VIEWPORT,
  repairArchiveBoards,
  repairBoard,
  repairEnteringBoards,
  REPAIR_TEXTS,
  takeFitOnOpen,
  type RepairKind,
} from './boardEntry';
import type { Board, BoardElement, ChronicleCardElement, MapWindowElement, NoteElement } from './boardRecords';
import { newChronicleCard, newConnection, newHeading, newMapWindow, newNote } from './elementFactories';
import {
  MAX_BOARD_COORDINATE,
  MAX_ELEMENT_SIZE,
  MAX_FONT_SCALE,
  MAX_HEADING_SIZE,
  MAX_TIME,
  MIN_FONT_SCALE,
  MIN_THREAD_WIDTH,
} from './limits';
import { newBoard } from './recordFactories';

afterEach(() => {
  vi.restoreAllMocks();
});

const LABEL = 'Tablica „Uszkodzona” (b1)';

const note = (id: string, extra: Record<string, unknown> = {}): NoteElement =>
  ({ ...newNote({ x: 100, y: 80 }, 'caveat'), id, z: 1, ...extra }) as NoteElement;

const chronicle = (extra: Record<string, unknown>): ChronicleCardElement =>
  ({ ...newChronicleCard({ x: 0, y: 0 }), id: 'k', z: 2, ...extra }) as ChronicleCardElement;

function boardWith(changes: Record<string, unknown>): Board {
  return { ...newBoard('c1', 'Uszkodzona'), id: 'b1', elements: [note('n1')], ...changes } as Board;
}

/** The warning of one kind of repair, as the entry point gives it. */
const warning = (kind: RepairKind, count?: number) =>
  count === undefined ? `${LABEL}: ${REPAIR_TEXTS[kind]}` : `${LABEL}: ${REPAIR_TEXTS[kind]} (${count})`;

const LONG_TEXT = 'ślad '.repeat(200_000);
const LONE_SURROGATE = 'przed \ud800 po';

interface Row {
  /** The damaged form, as the stored board differs from a good one. */
  stored: Record<string, unknown>;
  /** What the page uses: a check on the repaired board. */
  uses: (board: Board) => void;
  warnings: string[];
  fitOnOpen?: boolean;
}

const firstElement = (board: Board) => board.elements[0] as unknown as Record<string, unknown>;

const mapWindow = (id: string, view: unknown): MapWindowElement =>
  ({ ...newMapWindow({ x: 0, y: 0 }, 'm1', { center: { x: 0, y: 0 }, zoom: 0 }), id, z: 3, view }) as MapWindowElement;
const windowViews = (board: Board) => board.elements.map((element) => (element as MapWindowElement).view);
const SOUND_WINDOW = mapWindow('w0', { center: { x: 100, y: 900 }, zoom: 4, later: 'kept' });

/** The forms the page was tried with: those that broke it and those that held. */
const ROWS: Record<string, Row> = {
  'a note 1e9 units high: clamped to the largest element size': {
    stored: { elements: [note('n1', { height: 1e9 })] },
    uses: (board) => expect(firstElement(board).height).toBe(MAX_ELEMENT_SIZE),
    warnings: [warning('size', 1)],
  },
  'elements stored as an object keyed by id: its values as the list': {
    stored: { elements: { n1: note('n1'), n2: note('n2') } },
    uses: (board) => expect(board.elements.map((element) => element.id)).toEqual(['n1', 'n2']),
    warnings: [warning('elementsObject')],
  },
  'elements that are neither a list nor an object: no element': {
    stored: { elements: 'zepsute' },
    uses: (board) => expect(board.elements).toEqual([]),
    warnings: [warning('elementsInvalid')],
  },
  'elements missing: no element': {
    stored: { elements: undefined },
    uses: (board) => expect(board.elements).toEqual([]),
    warnings: [warning('elementsInvalid')],
  },
  'entries of the list that are not elements: left out': {
    stored: { elements: [null, note('n1'), 7, 'tekst', [note('n2')]] },
    uses: (board) => expect(board.elements.map((element) => element.id)).toEqual(['n1']),
    warnings: [warning('notObject', 4)],
  },
  'a chronicle card whose filter is null: no filter': {
    stored: { elements: [note('n1'), chronicle({ filter: null })] },
    uses: (board) => expect((board.elements[1] as ChronicleCardElement).filter).toEqual({}),
    warnings: [warning('chronicleFilter', 1)],
  },
  'a chronicle card whose filter.to is NaN: the bound goes, the other stays': {
    stored: { elements: [chronicle({ filter: { from: 1_700_000_000_000, to: Number.NaN, personId: 'p1' } })] },
    uses: (board) => expect((board.elements[0] as ChronicleCardElement).filter).toEqual({ from: 1_700_000_000_000, personId: 'p1' }),
    warnings: [warning('chronicleDate', 1)],
  },
  'a chronicle card whose dates are texts or beyond the supported range': {
    stored: { elements: [chronicle({ filter: { from: '2024-01-01', to: 1e300, placeId: 5 } })] },
    uses: (board) => expect((board.elements[0] as ChronicleCardElement).filter).toEqual({ to: MAX_TIME }),
    warnings: [warning('chronicleDate', 2), warning('chronicleRecord', 1)],
  },
  ...Object.fromEntries(
    [0, -1, Number.NaN, 1e9, Number.POSITIVE_INFINITY, 0.01].map((scale) => [
      `a viewport whose scale is ${scale}: fitted to the elements on opening`,
      {
        stored: { viewport: { x: 10, y: 20, scale } },
        uses: (board: Board) => expect(board.viewport).toEqual(NEUTRAL_VIEWPORT),
        warnings: [warning('viewport')],
        fitOnOpen: true,
      },
    ]),
  ),
  'a viewport that is not there or whose corner is not a number: fitted on opening': {
    stored: { viewport: { x: Number.NaN, y: 0, scale: 1 } },
    uses: (board) => expect(board.viewport).toEqual(NEUTRAL_VIEWPORT),
    warnings: [warning('viewport')],
    fitOnOpen: true,
  },
  'a viewport looking far beyond the board: fitted on opening': {
    stored: { viewport: { x: 1e12, y: 0, scale: 1 } },
    uses: (board) => expect(board.viewport).toEqual(NEUTRAL_VIEWPORT),
    warnings: [warning('viewport')],
    fitOnOpen: true,
  },
  'map windows whose zoom is NaN, 1e9, -1e9, infinite, a text or missing: a new map\'s zoom or the range\'s bound': {
    stored: {
      elements: [
        SOUND_WINDOW,
        mapWindow('w1', { center: { x: 1, y: 2 }, zoom: Number.NaN }),
        mapWindow('w2', { center: { x: 1, y: 2 }, zoom: 1e9 }),
        mapWindow('w3', { center: { x: 1, y: 2 }, zoom: -1e9 }),
        mapWindow('w4', { center: { x: 1, y: 2 }, zoom: Number.POSITIVE_INFINITY }),
        mapWindow('w5', { center: { x: 1, y: 2 }, zoom: '3' }),
        mapWindow('w6', { center: { x: 1, y: 2 } }),
      ],
    },
    uses: (board) => {
      expect(board.elements[0]).toBe(SOUND_WINDOW);
      expect(windowViews(board).map((view) => view.zoom)).toEqual([4, 0, 20, -10, 0, 3, 0]);
      expect(windowViews(board).every((view) => view.center.x === (view === SOUND_WINDOW.view ? 100 : 1))).toBe(true);
    },
    warnings: [warning('mapView', 6)],
  },
  'map windows whose centre is not a point of numbers, or without a view: a new map\'s centre': {
    stored: {
      elements: [
        mapWindow('w1', { center: { x: Number.NaN, y: 2 }, zoom: 2, later: 'kept' }),
        mapWindow('w2', { center: { x: '5', y: '6' }, zoom: 2 }),
        mapWindow('w3', { center: null, zoom: 2 }),
        mapWindow('w4', null),
      ],
    },
    uses: (board) =>
      expect(windowViews(board)).toEqual([
        { center: { x: 250, y: 2000 }, zoom: 2, later: 'kept' },
        { center: { x: 5, y: 6 }, zoom: 2 },
        { center: { x: 250, y: 2000 }, zoom: 2 },
        { center: { x: 250, y: 2000 }, zoom: 0 },
      ]),
    warnings: [warning('mapView', 4)],
  },
  'a board whose parent is missing: its parent stays as stored': {
    stored: { parentBoardId: 'gone' },
    uses: (board) => expect(board.parentBoardId).toBe('gone'),
    warnings: [],
  },
  'a board of the first version without a parent field: a root, quietly': {
    stored: { parentBoardId: undefined },
    uses: (board) => expect(board.parentBoardId).toBeNull(),
    warnings: [],
  },
  // The forms that held, and must keep holding: the positions and sizes now come in as numbers.
  'positions and sizes that are not finite: the origin and the kind\'s size': {
    stored: { elements: [note('n1', { x: Number.NaN, y: Number.POSITIVE_INFINITY, width: Number.NaN, height: -5 })] },
    uses: (board) => expect(firstElement(board)).toMatchObject({ x: 0, y: 0, width: 220, height: 160 }),
    warnings: [warning('position', 1), warning('size', 1)],
  },
  'positions and sizes stored as texts: read as numbers': {
    stored: { elements: [note('n1', { x: '120', y: 'lewo', width: '300', height: '' })] },
    uses: (board) => expect(firstElement(board)).toMatchObject({ x: 120, y: 0, width: 300, height: 160 }),
    warnings: [warning('position', 1), warning('size', 1)],
  },
  'a position far beyond the board: brought back to its edge': {
    stored: { elements: [note('n1', { x: -1e15, y: 1e15 })] },
    uses: (board) => expect(firstElement(board)).toMatchObject({ x: -MAX_BOARD_COORDINATE, y: MAX_BOARD_COORDINATE }),
    warnings: [warning('position', 1)],
  },
  'a rotation and a stacking order that are not numbers: 0': {
    stored: { elements: [note('n1', { rotation: Number.NaN, z: 'góra' })] },
    uses: (board) => expect(firstElement(board)).toMatchObject({ rotation: 0, z: 0 }),
    warnings: [warning('order', 1), warning('rotation', 1)],
  },
  'font scales outside the range or not numbers': {
    stored: { elements: [note('n1', { fontScale: 40 }), note('n2', { fontScale: 0 }), note('n3', { fontScale: Number.NaN })] },
    uses: (board) => expect(board.elements.map((element) => (element as NoteElement).fontScale)).toEqual([MAX_FONT_SCALE, MIN_FONT_SCALE, undefined]),
    warnings: [warning('fontScale', 3)],
  },
  'a heading a billion units tall in type: the largest heading size': {
    stored: { elements: [{ ...newHeading({ x: 0, y: 0 }, 'caveat'), id: 'h', size: 1e9 }] },
    uses: (board) => expect(firstElement(board).size).toBe(MAX_HEADING_SIZE),
    warnings: [warning('headingSize', 1)],
  },
  'a thread whose width is not a number, and threads with missing ends': {
    stored: {
      elements: [
        note('n1'),
        { ...newConnection('n1', 'gone'), id: 't1', width: Number.NaN },
        { ...newConnection('gone', 'gone too'), id: 't2', width: 0 },
      ],
    },
    uses: (board) => {
      expect(board.elements[1]).not.toHaveProperty('width');
      expect(board.elements[2]).toMatchObject({ fromId: 'gone', toId: 'gone too', width: MIN_THREAD_WIDTH });
    },
    warnings: [warning('threadWidth', 2)],
  },
  'record cards whose records are missing: as stored': {
    stored: {
      elements: [
        { ...note('p'), kind: 'person', personId: 'gone', display: 'basic' },
        { ...note('e'), kind: 'eventCard', eventId: 'gone', display: 'full' },
      ],
    },
    uses: (board) => expect(board.elements.map((element) => element.kind)).toEqual(['person', 'eventCard']),
    warnings: [],
  },
  'lone surrogates in texts: as stored': {
    stored: { name: LONE_SURROGATE, elements: [note('n1', { text: LONE_SURROGATE })] },
    uses: (board) => expect((board.elements[0] as NoteElement).text).toBe(LONE_SURROGATE),
    warnings: [],
  },
  'a 1 MB note: as stored': {
    stored: { elements: [note('n1', { text: LONG_TEXT })] },
    uses: (board) => expect((board.elements[0] as NoteElement).text).toHaveLength(LONG_TEXT.length),
    warnings: [],
  },
  'duplicate ids: as stored': {
    stored: { elements: [note('n1'), note('n1', { x: 400 })] },
    uses: (board) => expect(board.elements.map((element) => element.id)).toEqual(['n1', 'n1']),
    warnings: [],
  },
};

describe('the board entry point', () => {
  it.each(Object.entries(ROWS))('%s', (_label, row) => {
    const stored = boardWith(row.stored);
    const before = structuredClone(stored);
    const { board, warnings, fitOnOpen } = repairBoard(stored);
    row.uses(board);
    expect(warnings).toEqual(row.warnings.map((text) => text.replace(LABEL, LABEL.replace('Uszkodzona', String(stored.name)))));
    expect(fitOnOpen).toBe(row.fitOnOpen ?? false);
    // The stored record is never touched: only the user's next change writes the repair.
    expect(stored).toEqual(before);
    // What comes out needs nothing more.
    expect(repairBoard(board)).toEqual({ board, warnings: [], fitOnOpen: false });
  });

  it('gives a board that needs nothing back as the very same object', () => {
    const stored = boardWith({ elements: [note('n1'), note('n2')] });
    expect(repairBoard(stored).board).toBe(stored);
  });

  it('keeps each element that needs nothing as the very same object', () => {
    const good = note('good');
    const stored = boardWith({ elements: [good, note('bad', { height: 1e9 })] });
    const { board } = repairBoard(stored);
    expect(board.elements[0]).toBe(good);
    expect(board.elements[1]).not.toBe(stored.elements[1]);
  });

  // Its speed is measured apart, by bench/model/repairBoard.bench.ts.
  it('gives back a sound board of 10,000 notes as the very same object', () => {
    const elements: BoardElement[] = Array.from({ length: 10_000 }, (_, index) => note(`n${index}`, { x: index * 10 }));
    const stored = boardWith({ elements });
    const repair = repairBoard(stored);
    expect(repair.board).toBe(stored);
    expect(repair.warnings).toEqual([]);
  });

  it('counts each kind of repair once per board, however many elements it touched', () => {
    const elements = Array.from({ length: 500 }, (_, index) => note(`n${index}`, { height: 1e9 }));
    expect(repairBoard(boardWith({ elements })).warnings).toEqual([warning('size', 500)]);
  });

  it('notes the boards to fit for their opening, each once, and tells the repairs on the console', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const [fitted, good] = repairEnteringBoards(
      [boardWith({ id: 'fit-me', viewport: { x: 0, y: 0, scale: 0 } }), boardWith({ id: 'good' })],
      'baza danych',
    );
    expect(fitted.viewport).toEqual(NEUTRAL_VIEWPORT);
    expect(good.id).toBe('good');
    expect(takeFitOnOpen('good')).toBe(false);
    expect(takeFitOnOpen('fit-me')).toBe(true);
    expect(takeFitOnOpen('fit-me')).toBe(false);
    expect(warn).toHaveBeenCalledTimes(1);
    expect(warn.mock.calls[0][0]).toBe('Naprawiono tablicę przy wczytaniu (baza danych)');
  });

  it('repairs the boards of an archive the same way', () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const [board] = repairArchiveBoards([boardWith({ elements: { n1: note('n1', { height: 1e9 }) } })]);
    expect(board.elements).toHaveLength(1);
    expect(board.elements[0].kind === 'note' && board.elements[0].height).toBe(MAX_ELEMENT_SIZE);
  });

  it('reads an element list as the other readers of stored boards do', () => {
    expect(elementList([1, 2])).toEqual([1, 2]);
    expect(elementList({ a: 1, b: 2 })).toEqual([1, 2]);
    expect(elementList(null)).toEqual([]);
    expect(elementList('x')).toEqual([]);
  });
});
