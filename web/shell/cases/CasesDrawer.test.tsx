// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { exportBoard, exportCase } from '../../exchange/archiveExport';
import type { Board, Case } from '../../model/boardRecords';
import { newBoard, newCase } from '../../model/recordFactories';
import { workspaceStore } from '../../model/workspaceStore';
import { caseEventsStore } from '../../registry/caseEventsStore';
import { closeEventEditor, eventEditorStore } from '../../registry/recordDialogStores';
import { ConfirmProvider } from '../../ui/ConfirmProvider';
import { newCaseDialogStore, setNewCaseDialogOpen } from '../../ui/newCaseDialogStore';
import { shellStore } from '../../ui/shellStore';
import { syncTabs } from '../tabs/syncTabs';
import { tabsStore } from '../tabs/tabsStore';
import { DND_BOARD } from '../../board/boardDrop';
import { CasesDrawer } from './CasesDrawer';
import { WAIT } from '../../testDeadline';

vi.mock('../../exchange/archiveExport', () => ({
  exportBoard: vi.fn(async () => true),
  exportCase: vi.fn(async () => true),
}));

const caseRecord = (id: string, name: string, extra: Partial<Case> = {}): Case => ({ ...newCase(name), id, ...extra });
const board = (id: string, caseId: string, name: string, parent: string | null = null, createdAt = 1): Board => ({
  ...newBoard(caseId, name, parent),
  id,
  createdAt,
});

/**
 * Case "Napad" (no status, no priority) with the tree R › (S1 › G, S2) and
 * the board Q; case "Archiwum" closed with low priority and its board X.
 */
function seed() {
  workspaceStore.setState({
    ready: true,
    cases: [caseRecord('c1', 'Napad'), caseRecord('c2', 'Archiwum', { status: 'closed', priority: 'low' })],
    boards: {
      R: board('R', 'c1', 'Główna', null, 1),
      S1: board('S1', 'c1', 'Monitoring', 'R', 2),
      S2: board('S2', 'c1', 'Świadkowie', 'R', 3),
      G: board('G', 'c1', 'Nagrania', 'S1', 4),
      Q: board('Q', 'c1', 'Osobna', null, 5),
      X: board('X', 'c2', 'Stare', null, 1),
    },
    activeBoardId: null,
  });
  tabsStore.setState({ tabs: [], activeIndex: -1, armed: false });
}

function renderDrawer() {
  return render(
    <ConfirmProvider>
      <CasesDrawer />
    </ConfirmProvider>,
  );
}

const caseRow = (name: string) => screen.getByText(name, { selector: '.case-row .name' }).closest('.case-row') as HTMLElement;
const boardRow = (name: string) => screen.getByText(name, { selector: '.board-row .name' }).closest('.board-row') as HTMLElement;
const treeNames = () => [...document.querySelectorAll('.board-row .name')].map((node) => node.textContent);

function choose(row: HTMLElement, ...labels: string[]) {
  fireEvent.click(within(row).getByRole('button', { name: 'Opcje' }));
  for (const label of labels) fireEvent.click(within(row).getByRole('menuitem', { name: new RegExp(`^${label}`) }));
}

async function answerPrompt(text: string, answer: 'Usuń' | 'Anuluj') {
  const dialog = await screen.findByRole('dialog', {}, WAIT);
  expect(dialog.textContent).toContain(text);
  await act(async () => {
    fireEvent.click(within(dialog).getByRole('button', { name: answer }));
  });
}

let stopSync: () => void = () => {};
beforeEach(() => {
  seed();
  shellStore.getState().setShowClosed(true);
});
afterEach(() => {
  stopSync();
  cleanup();
});

describe('CasesDrawer', () => {
  it('lists the cases with their board trees in tree order', () => {
    renderDrawer();
    expect([...document.querySelectorAll('.case-row .name')].map((node) => node.textContent)).toEqual(['Napad', 'Archiwum']);
    expect(treeNames()).toEqual(['Główna', 'Monitoring', 'Nagrania', 'Świadkowie', 'Osobna', 'Stare']);
    expect(within(boardRow('Główna')).getByRole('button', { name: 'Zwiń' }).getAttribute('aria-expanded')).toBe('true');
    expect(boardRow('Osobna').querySelector('.tree-spacer')).not.toBeNull();
    fireEvent.click(within(boardRow('Monitoring')).getByRole('button', { name: 'Zwiń' }));
    expect(treeNames()).toEqual(['Główna', 'Monitoring', 'Świadkowie', 'Osobna', 'Stare']);
    expect(within(boardRow('Monitoring')).getByRole('button', { name: 'Rozwiń' })).toBeTruthy();
  });

  it('"Pokaż zamknięte" hides and shows closed cases and is remembered', () => {
    renderDrawer();
    fireEvent.click(screen.getByLabelText('Pokaż zamknięte'));
    expect(screen.queryByText('Archiwum')).toBeNull();
    expect(shellStore.getState().showClosed).toBe(false);
    expect(JSON.parse(localStorage.getItem('quovra.shell.v1')!).showClosed).toBe(false);
    fireEvent.click(screen.getByLabelText('Pokaż zamknięte'));
    expect(screen.getByText('Archiwum')).toBeTruthy();
  });

  it('shows status and priority, with the current ones marked in their submenus', () => {
    renderDrawer();
    const open = caseRow('Napad');
    const dot = within(open).getByRole('img', { name: 'Status: Otwarte' });
    expect([dot.className, dot.getAttribute('title')]).toEqual(['status-dot status-open', 'Otwarte']);
    expect(open.querySelector('.priority-tag')).toBeNull();
    const closed = caseRow('Archiwum');
    expect(within(closed).getByRole('img', { name: 'Status: Zamknięte' }).className).toBe('status-dot status-closed');
    const tag = closed.querySelector('.priority-tag')!;
    expect([tag.className, tag.textContent, tag.getAttribute('title')]).toEqual(['priority-tag priority-low', 'Niski', 'Priorytet']);

    choose(open, 'Status');
    const checked = () => within(open).getAllByRole('menuitemradio').filter((item) => item.getAttribute('aria-checked') === 'true').map((item) => item.textContent);
    expect(checked()).toEqual(['Otwarte']);
    fireEvent.click(within(open).getByRole('menuitem', { name: /^Priorytet/ }));
    expect(checked()).toEqual(['Brak']);
    fireEvent.click(within(open).getByRole('menuitemradio', { name: 'Wysoki' }));
    expect(within(open).queryByRole('menu')).toBeNull();
    expect(workspaceStore.getState().cases[0].priority).toBe('high');
    choose(open, 'Priorytet');
    fireEvent.click(within(open).getByRole('menuitemradio', { name: 'Brak' }));
    expect(workspaceStore.getState().cases[0].priority).toBeUndefined();
    choose(open, 'Status');
    fireEvent.click(within(open).getByRole('menuitemradio', { name: 'W toku' }));
    expect(within(open).getByRole('img', { name: 'Status: W toku' }).className).toBe('status-dot status-active');
  });

  it.each([
    ['Enter', { key: 'Enter' }, '  Nowa nazwa  ', 'Nowa nazwa'],
    ['Enter on a blank text', { key: 'Enter' }, '   ', 'Główna'],
    ['Escape', { key: 'Escape' }, 'Inna', 'Główna'],
    ['losing the focus', null, 'Inna', 'Główna'],
  ])('renaming a board, finished by %s', (_name, key, typed, expected) => {
    renderDrawer();
    choose(boardRow('Główna'), 'Zmień nazwę');
    const field = screen.getByRole('textbox', { name: 'Nazwa' }) as HTMLInputElement;
    expect(document.activeElement).toBe(field);
    fireEvent.change(field, { target: { value: typed } });
    if (key) {
      const notPrevented = fireEvent.keyDown(field, key);
      expect(notPrevented).toBe(false);
    } else fireEvent.blur(field);
    expect(screen.queryByRole('textbox', { name: 'Nazwa' })).toBeNull();
    expect(workspaceStore.getState().boards.R.name).toBe(expected);
  });

  it('exports a case, with or without stations, and a board through their menus, the entries just before "Usuń"', () => {
    seed();
    renderDrawer();
    const labels = (row: HTMLElement) => {
      fireEvent.click(within(row).getByRole('button', { name: 'Opcje' }));
      const items = within(row).getAllByRole('menuitem').map((item) => item.textContent);
      fireEvent.click(within(row).getByRole('button', { name: 'Opcje' }));
      return items.slice(-3);
    };
    expect(labels(caseRow('Napad'))).toEqual(['Eksportuj quovra', 'Eksport ze stacjami BTS', 'Usuń']);
    expect(labels(boardRow('Monitoring')).slice(-2)).toEqual(['Eksportuj tablicę', 'Usuń']);
    vi.mocked(exportCase).mockClear();
    vi.mocked(exportBoard).mockClear();
    choose(caseRow('Napad'), 'Eksportuj quovra');
    choose(caseRow('Napad'), 'Eksport ze stacjami BTS');
    choose(boardRow('Monitoring'), 'Eksportuj tablicę');
    expect(vi.mocked(exportCase).mock.calls).toEqual([['c1'], ['c1', { bts: true }]]);
    expect(vi.mocked(exportBoard).mock.calls).toEqual([['S1']]);
  });

  it('renames a case through its menu', () => {
    renderDrawer();
    choose(caseRow('Napad'), 'Zmień nazwę');
    const field = screen.getByRole('textbox', { name: 'Nazwa' });
    fireEvent.change(field, { target: { value: 'Napad na bank' } });
    fireEvent.keyDown(field, { key: 'Enter' });
    expect(workspaceStore.getState().cases[0].name).toBe('Napad na bank');
  });

  it('deleting a board asks with the number of its sub-boards; declining keeps it', async () => {
    renderDrawer();
    choose(boardRow('Główna'), 'Usuń');
    await answerPrompt('Usunąć „Główna” i jej podtablice (3)? Tej operacji nie można cofnąć.', 'Anuluj');
    expect(Object.keys(workspaceStore.getState().boards)).toHaveLength(6);
    choose(boardRow('Osobna'), 'Usuń');
    await answerPrompt('Usunąć „Osobna”? Tej operacji nie można cofnąć.', 'Usuń');
    await waitFor(() => expect(treeNames()).toEqual(['Główna', 'Monitoring', 'Nagrania', 'Świadkowie', 'Stare']), WAIT);
  });

  it('"Nowa podtablica" puts the sub-board under the expanded parent and opens the parent with its new card', () => {
    renderDrawer();
    fireEvent.click(within(boardRow('Monitoring')).getByRole('button', { name: 'Zwiń' }));
    choose(boardRow('Monitoring'), 'Nowa podtablica');
    expect(treeNames()).toEqual(['Główna', 'Monitoring', 'Nagrania', 'Podtablica', 'Świadkowie', 'Osobna', 'Stare']);
    const state = workspaceStore.getState();
    expect(state.activeBoardId).toBe('S1');
    const child = Object.values(state.boards).find((b) => b.name === 'Podtablica')!;
    expect(child.parentBoardId).toBe('S1');
    expect(state.boards.S1.elements).toMatchObject([{ kind: 'boardLink', boardId: child.id }]);
    expect(boardRow('Monitoring').classList.contains('active')).toBe(true);
  });

  it('a click opens a board in the tab; Ctrl or the middle button opens it in a new tab', () => {
    stopSync = syncTabs();
    renderDrawer();
    fireEvent.click(within(boardRow('Główna')).getByText('Główna'));
    fireEvent.click(within(boardRow('Osobna')).getByText('Osobna'));
    expect(tabsStore.getState().tabs.map((t) => t.id)).toEqual(['Q']);
    fireEvent.click(within(boardRow('Stare')).getByText('Stare'), { ctrlKey: true });
    const middle = within(boardRow('Nagrania')).getByText('Nagrania');
    fireEvent(middle, new MouseEvent('auxclick', { bubbles: true, button: 1 }));
    expect(tabsStore.getState().tabs.map((t) => t.id)).toEqual(['Q', 'X', 'G']);
    expect(workspaceStore.getState().activeBoardId).toBe('G');
    choose(boardRow('Główna'), 'Otwórz w nowej karcie');
    expect(tabsStore.getState().tabs.map((t) => t.id)).toEqual(['Q', 'X', 'G', 'R']);
  });

  it('dragging a board row carries its id for a copy onto a board', () => {
    renderDrawer();
    const data = new Map<string, string>();
    const transfer = { setData: (t: string, v: string) => data.set(t, v), effectAllowed: 'all' };
    const name = within(boardRow('Świadkowie')).getByText('Świadkowie');
    expect(name.getAttribute('draggable')).toBe('true');
    fireEvent.dragStart(name, { dataTransfer: transfer });
    expect(Object.fromEntries(data)).toEqual({ [DND_BOARD]: 'S2' });
    expect(transfer.effectAllowed).toBe('copy');
  });

  it('the description editor stores every change and closes on Escape', () => {
    renderDrawer();
    choose(boardRow('Główna'), 'Opis…');
    const area = screen.getByRole('textbox', { name: 'Opis tablicy' });
    expect(document.activeElement).toBe(area);
    fireEvent.change(area, { target: { value: 'Notatki' } });
    expect(workspaceStore.getState().boards.R.description).toBe('Notatki');
    expect(workspaceStore.getState().canUndo()).toBe(false);
    fireEvent.keyDown(area, { key: 'Escape' });
    expect(screen.queryByRole('textbox', { name: 'Opis tablicy' })).toBeNull();
    expect(within(boardRow('Główna')).getByText('Główna').getAttribute('title')).toBe('Notatki');
  });

  it('"+ Nowe quovra" opens the new-case dialog; "Nowa tablica" adds and opens a board', () => {
    renderDrawer();
    fireEvent.click(screen.getByRole('button', { name: '+ Nowe quovra' }));
    expect(newCaseDialogStore.getState().open).toBe(true);
    act(() => setNewCaseDialogOpen(false));
    fireEvent.click(within(caseRow('Archiwum')).getByRole('button', { name: 'Dodaj do quovr' }));
    fireEvent.click(within(caseRow('Archiwum')).getByRole('menuitem', { name: 'Nowa tablica' }));
    const added = Object.values(workspaceStore.getState().boards).find((b) => b.caseId === 'c2' && b.id !== 'X')!;
    expect(added.name).toBe('Tablica');
    expect(workspaceStore.getState().activeBoardId).toBe(added.id);
  });

  it('"Nowe wydarzenie" of the "+" menu adds an event to the case and opens its dialog as a fresh record', () => {
    caseEventsStore.setState({ events: {} });
    renderDrawer();
    const row = caseRow('Archiwum');
    fireEvent.click(within(row).getByRole('button', { name: 'Dodaj do quovr' }));
    fireEvent.click(within(row).getByRole('menuitem', { name: 'Nowe wydarzenie' }));
    const events = Object.values(caseEventsStore.getState().events);
    expect(events.map((event) => event.caseId)).toEqual(['c2']);
    expect(eventEditorStore.getState()).toEqual({ openId: events[0].id, fresh: {} });
    expect(screen.queryByRole('menu')).toBeNull();
    fireEvent.click(within(row).getByRole('button', { name: 'Opcje' }));
    expect(within(row).queryByRole('menuitem', { name: 'Nowe wydarzenie' })).toBeNull();
    act(() => closeEventEditor());
  });

  it('an open menu closes on a click elsewhere and when another menu opens', () => {
    renderDrawer();
    fireEvent.click(within(caseRow('Napad')).getByRole('button', { name: 'Opcje' }));
    expect(screen.getAllByRole('menu')).toHaveLength(1);
    const other = within(boardRow('Stare')).getByRole('button', { name: 'Opcje' });
    fireEvent.pointerDown(other);
    fireEvent.click(other);
    expect(screen.getAllByRole('menu')).toHaveLength(1);
    expect(within(boardRow('Stare')).getByRole('menu')).toBeTruthy();
    fireEvent.click(document.body);
    expect(screen.queryByRole('menu')).toBeNull();
  });
});
