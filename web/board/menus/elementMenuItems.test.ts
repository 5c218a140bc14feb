import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { BoardElement, ThreadLayer } from '../../model/boardRecords';
import {
  newChronicleCard,
  newConnection,
  newMapWindow,
  newNote,
  newPersonCard,
  newPhoto,
} from '../../model/elementFactories';
import { getOwn } from '../../model/recordHelpers';
import { workspaceStore } from '../../model/workspaceStore';
import { isSeparator, isSubmenu, type ContextMenuItem } from '../../ui/contextMenu/contextMenuStore';
import { setTheme } from '../../ui/theme';
import { THEMES } from '../../ui/themes';
import { threadStartStore } from '../../threads/threadStartStore';
import { openChronicleExport } from '../../timelines/openChronicleExport';
import { elementMenuItems, joinGroups } from './elementMenuItems';

vi.mock('../../timelines/openChronicleExport', () => ({ openChronicleExport: vi.fn() }));

const at = { x: 0, y: 0 };
let els: Record<string, BoardElement>;

/** Labels, with "—" for a separator. */
const shape = (items: readonly ContextMenuItem[]) => items.map((item) => (isSeparator(item) ? '—' : item.label));

function submenu(items: readonly ContextMenuItem[], label: string): ContextMenuItem[] {
  const item = items.find((candidate) => !isSeparator(candidate) && candidate.label === label);
  if (item === undefined || !isSubmenu(item)) throw new Error(`no submenu ${label}`);
  return item.submenu;
}

function run(items: readonly ContextMenuItem[], label: string): void {
  const item = items.find((candidate) => !isSeparator(candidate) && candidate.label === label);
  if (item === undefined || isSeparator(item) || isSubmenu(item)) throw new Error(`no action ${label}`);
  item.run();
}

const stored = (id: string) => {
  const { boards, activeBoardId } = workspaceStore.getState();
  return getOwn(boards, activeBoardId)?.elements.find((el) => el.id === id);
};

function seed(layers: { t1?: ThreadLayer; t2?: ThreadLayer } = {}) {
  workspaceStore.setState({ cases: [], boards: {}, activeBoardId: null, selection: [], toasts: [] });
  const workspace = workspaceStore.getState();
  workspace.openBoard(workspace.createBoard(workspace.createCase('Sprawa'), 'Tablica'));
  const note = { ...newNote(at, 'caveat'), color: '#abcdef', z: 0 };
  const photo = { ...newPhoto({ x: 300, y: 0 }, 'obraz', 200, 100), z: 1 };
  const person = { ...newPersonCard({ x: 600, y: 0 }, 'osoba'), z: 2 };
  const map = { ...newMapWindow({ x: 900, y: 0 }, 'mapa', { center: at, zoom: 1 }), z: 3 };
  const t1 = { ...newConnection(note.id, photo.id), ...(layers.t1 ? { layer: layers.t1 } : {}) };
  const t2 = { ...newConnection(photo.id, person.id), ...(layers.t2 ? { layer: layers.t2 } : {}) };
  els = { note, photo, person, map, t1, t2 };
  workspaceStore.getState().changeBoard((board) => ({ ...board, elements: Object.values(els) }), { record: false });
}

beforeEach(() => {
  setTheme('pd');
  seed();
});

const LAYER_ORDER = ['Duplikuj', 'Na wierzch', 'Wyżej', 'Niżej', 'Na spód', 'Kopiuj'];

describe('elementMenuItems', () => {
  it.each<[string, string[], string[]]>([
    ['a thread', ['t1'], ['Notatka', 'Etykieta', 'Kolor', 'Grubość', '—', 'Położenie nitki', '—', 'Usuń']],
    ['a card and a thread', ['photo', 't1'], ['Zaczepienie nitek', '—', 'Położenie nitki', '—', 'Usuń']],
    ['three cards', ['note', 'photo', 'person'], ['Zaczepienie nitek', '—', ...LAYER_ORDER, '—', 'Usuń']],
    ['a note', ['note'], ['Notatka', 'Nitka z tego elementu', 'Kolor', '—', 'Zaczepienie nitek', '—', ...LAYER_ORDER, '—', 'Usuń']],
    [
      'a person card',
      ['person'],
      ['Otwórz kartotekę', '—', 'Notatka', 'Nitka z tego elementu', '—', 'Zaczepienie nitek', '—', ...LAYER_ORDER, '—', 'Usuń'],
    ],
    // A window takes no anchors.
    ['a map window', ['map'], ['Otwórz mapę', 'Przybliż mapę', 'Oddal mapę', 'Pokaż całą mapę', '—', 'Notatka', 'Nitka z tego elementu', '—', ...LAYER_ORDER, '—', 'Usuń']],
    ['ids not on the board', ['gone'], []],
  ])('%s', (_name, names, expected) => {
    const ids = names.map((name) => els[name]?.id ?? name);
    expect(shape(elementMenuItems(ids))).toEqual(expected);
  });

  it("offers a thread's twelve colours as swatches and its widths after the default", () => {
    const items = elementMenuItems([els.t1.id]);
    const colors = submenu(items, 'Kolor');
    expect(colors).toHaveLength(12);
    expect(colors.map((item) => !isSeparator(item) && item.swatch)).toEqual(colors.map(() => expect.stringMatching(/^#[0-9a-f]{6}$/)));
    expect(shape(submenu(items, 'Grubość'))).toEqual(['Domyślna', 'Cienka', 'Normalna', 'Gruba', 'Bardzo gruba']);

    run(submenu(items, 'Kolor'), 'zielony');
    run(submenu(items, 'Grubość'), 'Gruba');
    expect(stored(els.t1.id)).toMatchObject({ color: '#2f6b3a', width: 4 });
    run(submenu(items, 'Grubość'), 'Domyślna');
    expect(stored(els.t1.id)).not.toHaveProperty('width');
  });

  it("lists the theme's note colours and the note's own after them", () => {
    const colors = submenu(elementMenuItems([els.note.id]), 'Kolor');
    expect(shape(colors)).toEqual([...THEMES.pd.noteColors, '#abcdef']);
    run(colors, THEMES.pd.noteColors[2]);
    expect(stored(els.note.id)).toMatchObject({ color: THEMES.pd.noteColors[2] });
  });

  it.each<[string, { t1?: ThreadLayer; t2?: ThreadLayer }, string[]]>([
    ['two threads on one layer tick it', { t1: 'above', t2: 'above' }, ['Automatycznie', 'Pod kartami', 'Nad kartami ✓', 'Prześwitujące']],
    ['threads without a layer are automatic', {}, ['Automatycznie ✓', 'Pod kartami', 'Nad kartami', 'Prześwitujące']],
    ['threads on two layers tick nothing', { t1: 'below', t2: 'above' }, ['Automatycznie', 'Pod kartami', 'Nad kartami', 'Prześwitujące']],
  ])('%s', (_name, layers, expected) => {
    seed(layers);
    const items = elementMenuItems([els.t1.id, els.t2.id]);
    expect(shape(items)).toEqual(['Położenie nitek', '—', 'Usuń']);
    const options = submenu(items, 'Położenie nitek');
    expect(shape(options)).toEqual(expected);
    run(options, expected[3]);
    expect([stored(els.t1.id), stored(els.t2.id)]).toEqual([
      expect.objectContaining({ layer: 'translucent' }),
      expect.objectContaining({ layer: 'translucent' }),
    ]);
  });

  it('sets the chosen anchor set on the cards only, in one undo step', () => {
    const items = elementMenuItems([els.note.id, els.photo.id, els.map.id, els.t1.id]);
    run(submenu(items, 'Zaczepienie nitek'), 'Narożniki');
    expect(stored(els.note.id)).toMatchObject({ anchors: ['nw', 'ne', 'se', 'sw'] });
    expect(stored(els.photo.id)).toMatchObject({ anchors: ['nw', 'ne', 'se', 'sw'] });
    expect(stored(els.map.id)).not.toHaveProperty('anchors');
    workspaceStore.getState().undo();
    expect(stored(els.note.id)).not.toHaveProperty('anchors');
  });

  it('starts a thread from the element with the connection tool', () => {
    run(elementMenuItems([els.photo.id]), 'Nitka z tego elementu');
    expect(workspaceStore.getState().tool).toBe('connection');
    expect(threadStartStore.getState()).toEqual({ from: els.photo.id });
  });

  it('a chronicle card without a chosen row has no row items, only its export', () => {
    const card = { ...newChronicleCard(at), z: 9 };
    workspaceStore.getState().changeBoard((board) => ({ ...board, elements: [...board.elements, card] }), { record: false });
    expect(shape(elementMenuItems([card.id])).slice(0, 4)).toEqual(['Eksportuj kronikę…', '—', 'Notatka', 'Nitka z tego elementu']);
  });

  it("exports a chronicle card's chronicle of the board's case with the card's title, filter and timelines", () => {
    const filter = { personId: 'ola', from: 1000 };
    const card = { ...newChronicleCard(at), title: 'Napad', filter, includeTimelines: true, z: 9 };
    workspaceStore.getState().changeBoard((board) => ({ ...board, elements: [...board.elements, card] }), { record: false });
    const items = elementMenuItems([card.id]);
    const item = items.find((candidate) => !isSeparator(candidate) && candidate.label === 'Eksportuj kronikę…');
    expect(item).toMatchObject({ icon: 'events' });
    run(items, 'Eksportuj kronikę…');
    const { boards, activeBoardId } = workspaceStore.getState();
    const caseId = getOwn(boards, activeBoardId)?.caseId;
    expect(vi.mocked(openChronicleExport).mock.calls).toEqual([[{ caseId, title: 'Napad', filter, includeTimelines: true }]]);
  });
});

describe('joinGroups', () => {
  it('puts separators only between non-empty groups', () => {
    const a = { label: 'a', run: () => {} };
    const b = { label: 'b', run: () => {} };
    expect(shape(joinGroups([[], [a], [], [], [b, a], []]))).toEqual(['a', '—', 'b', 'a']);
    expect(joinGroups([[], []])).toEqual([]);
  });
});
