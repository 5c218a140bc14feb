// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { activeDocumentStore } from '../../model/activeDocumentStore';
import { workspaceStore } from '../../model/workspaceStore';
import { newNote } from '../../model/elementFactories';
import { caseEventsStore } from '../../registry/caseEventsStore';
import { personsStore } from '../../registry/personsStore';
import { personDialogStore } from '../../registry/recordDialogStores';
import { setStageSize, viewportCenter } from '../../model/stageSize';
import { shellStore } from '../../ui/shellStore';
import { tabsStore } from '../tabs/tabsStore';
import { buildSearchIndex } from './buildSearchIndex';
import { openSearchResult } from './openSearchResult';
import { paletteStore, onPaletteOpen, openPalette, closePalette, togglePalette } from '../../ui/paletteStore';
import { choosePaletteResult, recentGroups, resultForEnter } from './paletteResults';
import { resetPaletteStores, testCommand, toastTexts } from './paletteFixtures';
import { pushRecent, readRecent, RECENT_STORAGE_KEY } from './recentResults';
import { refreshRecentItem } from './resultRecords';
import { searchSnapshot } from './searchSnapshot';
import type { SearchResult } from './searchTypes';

const commands = vi.hoisted(() => ({ list: [] as unknown[] }));
vi.mock('../commandList', () => ({ getCommands: () => commands.list }));

let toggle: ReturnType<typeof testCommand>;

beforeEach(() => {
  resetPaletteStores();
  toggle = testCommand('view.minimap', 'Minimapa', 'Shift+M');
  commands.list = [toggle];
  setStageSize(1200, 800);
});

function caseWithBoard(caseName = 'Sprawa', boardName = 'Tablica') {
  const ws = workspaceStore.getState();
  const caseId = ws.createCase(caseName);
  const boardId = ws.createBoard(caseId, boardName);
  return { caseId, boardId };
}

const docResult = (id: string, label = 'x'): SearchResult => ({ kind: 'doc', docKind: 'board', id, label });

describe('paletteStore', () => {
  it('tells its listeners each time it opens, not when it stays open or closes', () => {
    const heard: boolean[] = [];
    const stop = onPaletteOpen(() => heard.push(paletteStore.getState().open));
    openPalette();
    openPalette();
    closePalette();
    togglePalette();
    togglePalette();
    stop();
    openPalette();
    expect(heard).toEqual([true, true]);
  });
});

describe('the recent list', () => {
  const result = (id: string): SearchResult => ({ kind: 'case', id, label: id });

  it('keeps one entry per result, newest first, at most eight', () => {
    pushRecent(result('a'));
    pushRecent(result('b'));
    pushRecent(result('a'));
    expect(readRecent().map((r) => r.id)).toEqual(['a', 'b']);
    for (const id of ['c', 'd', 'e', 'f', 'g', 'h', 'i']) pushRecent(result(id));
    expect(readRecent().map((r) => r.id)).toEqual(['i', 'h', 'g', 'f', 'e', 'd', 'c', 'a']);
    // The same id of another kind is another entry.
    pushRecent({ kind: 'person', id: 'i', label: 'Osoba' });
    expect(readRecent().map((r) => `${r.kind}:${r.id}`).slice(0, 2)).toEqual(['person:i', 'case:i']);
  });

  it.each<[string, string | null, string[]]>([
    ['nothing stored', null, []],
    ['bad JSON', '[{', []],
    ['an object', '{"kind":"case","id":"a","label":"a"}', []],
    [
      'items without kind, id or label, or of an unknown kind',
      JSON.stringify([null, 5, [], { kind: 'case', id: 1, label: 'x' }, { kind: 'tab', id: 'x', label: 'x' }, { kind: 'case', id: 'ok', label: 'ok' }]),
      ['ok'],
    ],
    ['more than eight', JSON.stringify(Array.from({ length: 10 }, (_, i) => ({ kind: 'case', id: `c${i}`, label: 'x' }))), ['c0', 'c1', 'c2', 'c3', 'c4', 'c5', 'c6', 'c7']],
  ])('reads %s as its valid entries', (_name, stored, ids) => {
    if (stored !== null) localStorage.setItem(RECENT_STORAGE_KEY, stored);
    expect(readRecent().map((r) => r.id)).toEqual(ids);
  });

  it('drops stored fields of the wrong type and ignores unreachable storage', () => {
    localStorage.setItem(RECENT_STORAGE_KEY, JSON.stringify([{ kind: 'doc', id: 'd', label: 'D', docKind: 'tab', sub: 3, keys: null }]));
    expect(readRecent()).toEqual([{ kind: 'doc', id: 'd', label: 'D' }]);
    const getItem = vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('blocked');
    });
    const setItem = vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('blocked');
    });
    try {
      expect(readRecent()).toEqual([]);
      expect(() => pushRecent(result('a'))).not.toThrow();
    } finally {
      getItem.mockRestore();
      setItem.mockRestore();
    }
  });

  it('shows a board by its current name, an element by the label it was chosen with, and leaves out the gone', () => {
    const { caseId, boardId } = caseWithBoard('Sprawa', 'Stara nazwa');
    const note = { ...newNote({ x: 0, y: 0 }, 'caveat'), text: 'stary tekst' };
    workspaceStore.getState().openBoard(boardId);
    workspaceStore.getState().changeBoard((board) => ({ ...board, elements: [note] }));
    pushRecent({ kind: 'element', id: note.id, label: 'stary tekst', boardId });
    pushRecent(docResult(boardId, 'Stara nazwa'));
    pushRecent({ kind: 'person', id: 'gone', label: 'Nikt' });
    pushRecent({ kind: 'case', id: caseId, label: 'Sprawa' });
    workspaceStore.getState().renameBoard(boardId, 'Nowa nazwa');
    workspaceStore.getState().changeBoard((board) => ({ ...board, elements: [{ ...note, text: 'nowy tekst' }] }));
    workspaceStore.getState().renameCase(caseId, 'Sprawa 2');
    expect(recentGroups()).toEqual([
      {
        group: 'Ostatnio użyte',
        results: [
          { kind: 'case', id: caseId, label: 'Sprawa 2' },
          docResult(boardId, 'Nowa nazwa'),
          { kind: 'element', id: note.id, label: 'stary tekst', boardId },
        ],
      },
    ]);
  });

  it('shows a recent command with its current label and keys only while it is enabled', () => {
    const stored: SearchResult = { kind: 'command', id: 'view.minimap', label: 'Stara', keys: 'X' };
    expect(refreshRecentItem(stored)).toEqual({ kind: 'command', id: 'view.minimap', label: 'Minimapa', keys: 'Shift+M' });
    toggle.isOn = false;
    expect(refreshRecentItem(stored)).toBeNull();
    pushRecent(stored);
    expect(recentGroups()).toEqual([]);
  });
});

describe('searchSnapshot', () => {
  it('takes only the commands enabled at that moment', () => {
    const other = testCommand('help', 'Jak używać?');
    other.isOn = false;
    commands.list = [toggle, other];
    expect(searchSnapshot().commands).toEqual([{ id: 'view.minimap', label: 'Minimapa', keys: 'Shift+M' }]);
  });
});

describe('openSearchResult', () => {
  it('a vanished result shows "Tego wyniku już nie ma."', () => {
    for (const result of [
      docResult('gone'),
      { kind: 'doc', id: 'no-kind', label: 'x' } as SearchResult,
      { kind: 'element', id: 'e', label: 'x', boardId: 'gone' } as SearchResult,
      { kind: 'command', id: 'gone', label: 'x' } as SearchResult,
    ]) {
      workspaceStore.setState({ toasts: [] });
      expect(openSearchResult(result)).toBe(false);
      expect(toastTexts()).toEqual([['error', 'Tego wyniku już nie ma.']]);
    }
  });

  it('a case opens its oldest root board; a case without boards shows its toast and is not recorded', () => {
    const caseId = workspaceStore.getState().createCase('Pusta');
    choosePaletteResult({ kind: 'case', id: caseId, label: 'Pusta' }, {});
    expect(toastTexts()).toEqual([['info', 'Te quovra nie mają jeszcze tablicy.']]);
    expect(readRecent()).toEqual([]);

    const ws = workspaceStore.getState();
    const first = ws.createBoard(caseId, 'Pierwsza');
    const child = ws.createBoard(caseId, 'Podtablica', first);
    workspaceStore.setState({
      boards: {
        ...workspaceStore.getState().boards,
        [child]: { ...workspaceStore.getState().boards[child], createdAt: 1 },
      },
    });
    ws.createBoard(caseId, 'Druga');
    paletteStore.setState({ open: true });
    choosePaletteResult({ kind: 'case', id: caseId, label: 'Pusta' }, {});
    expect(paletteStore.getState().open).toBe(false);
    expect(workspaceStore.getState().activeBoardId).toBe(first);
    expect(readRecent()).toEqual([{ kind: 'case', id: caseId, label: 'Pusta' }]);
  });

  it('Ctrl+Enter on a document opens it in a new tab; without it the active tab is replaced', () => {
    const { boardId } = caseWithBoard();
    const { boardId: second } = caseWithBoard('B', 'Druga');
    const { boardId: third } = caseWithBoard('C', 'Trzecia');
    expect(openSearchResult(docResult(boardId))).toBe(true);
    expect(openSearchResult(docResult(second), { newTab: true })).toBe(true);
    expect(tabsStore.getState().tabs.map((t) => t.id)).toEqual([boardId, second]);
    // Only an exact true asks for a new tab.
    expect(openSearchResult(docResult(third), { newTab: 1 as unknown as boolean })).toBe(true);
    expect(tabsStore.getState().tabs.map((t) => t.id)).toEqual([boardId, third]);
    expect(workspaceStore.getState().activeBoardId).toBe(third);
  });

  it('Shift+Enter on a person puts the card at the centre of the view of the open board', () => {
    const { boardId } = caseWithBoard();
    workspaceStore.getState().openBoard(boardId);
    workspaceStore.getState().setViewport({ x: -300, y: 100, scale: 2 });
    const personId = personsStore.getState().createPerson({ firstName: 'Anna' });
    expect(openSearchResult({ kind: 'person', id: personId, label: 'Anna' }, { shift: true })).toBe(true);
    const board = workspaceStore.getState().boards[boardId];
    const card = board.elements.at(-1);
    const centre = viewportCenter(board.viewport);
    expect(card).toMatchObject({ kind: 'person', personId });
    expect(card && card.kind !== 'connection' && [card.x + card.width / 2, card.y + card.height / 2]).toEqual([centre.x, centre.y]);
    expect(workspaceStore.getState().selection).toEqual([card?.id]);
    expect(personDialogStore.getState().openId).toBeNull();
  });

  it('Shift+Enter without an open board, or for an event of another case, only explains', () => {
    const personId = personsStore.getState().createPerson({ firstName: 'Anna' });
    activeDocumentStore.setState({ doc: { kind: 'map', id: 'm' } });
    expect(openSearchResult({ kind: 'person', id: personId, label: 'Anna' }, { shift: true })).toBe(false);
    expect(toastTexts()).toEqual([['info', 'Otwórz tablicę, aby wstawić kartę.']]);

    const { boardId } = caseWithBoard();
    const other = workspaceStore.getState().createCase('Inne');
    workspaceStore.getState().openBoard(boardId);
    const eventId = caseEventsStore.getState().createEvent(other, { title: 'Napad' }) as string;
    workspaceStore.setState({ toasts: [] });
    expect(openSearchResult({ kind: 'event', id: eventId, label: 'Napad' }, { shift: true })).toBe(false);
    expect(toastTexts()).toEqual([['info', 'To wydarzenie należy do innych quovr.']]);
    expect(workspaceStore.getState().boards[boardId].elements).toEqual([]);
  });

  it('a record without Shift opens its dialog', () => {
    const personId = personsStore.getState().createPerson({ firstName: 'Anna' });
    expect(openSearchResult({ kind: 'person', id: personId, label: 'Anna' })).toBe(true);
    expect(personDialogStore.getState()).toEqual({ openId: personId, fresh: null });
  });

  it('an element opens its board and is selected there', () => {
    const { boardId } = caseWithBoard();
    const note = { ...newNote({ x: 0, y: 0 }, 'caveat'), text: 'alibi' };
    workspaceStore.getState().changeBoard((board) => ({ ...board, elements: [note] }), { boardId });
    shellStore.setState({ open: 'cases' });
    expect(openSearchResult({ kind: 'element', id: note.id, label: 'alibi', boardId })).toBe(true);
    expect(workspaceStore.getState().activeBoardId).toBe(boardId);
    expect(workspaceStore.getState().selection).toEqual([note.id]);
    expect(shellStore.getState().open).toBeNull();
  });

  it('a command runs only while it is enabled', () => {
    const result: SearchResult = { kind: 'command', id: 'view.minimap', label: 'Minimapa' };
    expect(openSearchResult(result)).toBe(true);
    toggle.isOn = false;
    expect(openSearchResult(result)).toBe(false);
    expect(toggle.runs).toBe(1);
    expect(toastTexts()).toEqual([]);
  });
});

describe('resultForEnter', () => {
  it('chooses the first match of the typed text while the shown results lag behind', () => {
    const cases = ['Alfa', 'Alfabet', 'Beta'].map((name) => workspaceStore.getState().createCase(name));
    const index = buildSearchIndex(searchSnapshot());
    const shown = [{ kind: 'case', id: cases[0], label: 'Alfa' } as SearchResult, { kind: 'case', id: cases[1], label: 'Alfabet' } as SearchResult];
    expect(resultForEnter('alf', 'alf', shown, 1, index)?.id).toBe(cases[1]);
    expect(resultForEnter('bet', 'alf', shown, 1, index)?.id).toBe(cases[2]);
    expect(resultForEnter('zzz', 'alf', shown, 0, index)).toBeUndefined();
  });
});
