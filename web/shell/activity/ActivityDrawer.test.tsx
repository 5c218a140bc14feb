// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { activityLogStore } from '../../model/activityLog';
import type { ActivityEntry } from '../../model/activityTypes';
import { newNote } from '../../model/elementFactories';
import { workspaceStore } from '../../model/workspaceStore';
import { eventEditorStore, personDialogStore } from '../../registry/recordDialogStores';
import { ConfirmProvider } from '../../ui/ConfirmProvider';
import { resetPaletteStores, toastTexts } from '../palette/paletteFixtures';
import { settingsDialogStore } from '../settings/settingsDialogStore';
import { shellStore } from '../../ui/shellStore';
import { tabsStore } from '../tabs/tabsStore';
import { ActivityDrawer, CLEAR_QUESTION, EMPTY_TEXT } from './ActivityDrawer';

let caseA: string;
let caseB: string;
let boardA: string;
let boardB: string;

const at = (hours: number, minutes: number) => new Date(2024, 4, 17, hours, minutes).getTime();

function entry(patch: Partial<ActivityEntry>): ActivityEntry {
  return { at: at(9, 5), label: 'Zmiana', ...patch };
}

function setEntries(entries: ActivityEntry[]) {
  act(() => activityLogStore.setState({ entries }));
}

beforeEach(() => {
  resetPaletteStores();
  settingsDialogStore.setState({ settingsOpen: false, editorOpen: false });
  const ws = workspaceStore.getState();
  caseA = ws.createCase('Sprawa A');
  caseB = ws.createCase('Sprawa B');
  boardA = ws.createBoard(caseA, 'Plan A');
  boardB = ws.createBoard(caseB, 'Plan B');
  activityLogStore.setState({ entries: [] });
});
afterEach(cleanup);

function renderDrawer() {
  return render(
    <ConfirmProvider>
      <ActivityDrawer />
    </ConfirmProvider>,
  );
}

const onlyThisCase = () => screen.getByRole('checkbox', { name: 'Tylko te quovra' }) as HTMLInputElement;
const labels = () => Array.from(document.querySelectorAll('.activity-label')).map((node) => node.textContent);
const items = () => Array.from(document.querySelectorAll<HTMLButtonElement>('.activity-item'));

describe('ActivityDrawer', () => {
  it('shows the empty text and a disabled clear button without entries', () => {
    renderDrawer();
    expect(document.querySelector('.activity-empty')?.textContent).toBe(EMPTY_TEXT);
    expect(EMPTY_TEXT).toBe('Tu pojawią się ostatnie zmiany (do 50).');
    expect((screen.getByRole('button', { name: 'Wyczyść dziennik' }) as HTMLButtonElement).disabled).toBe(true);
    const info = screen.getByRole('img', { name: 'Cofanie: Ctrl+Z w dokumencie' });
    expect(info.className).toBe('activity-info');
    expect(info.tabIndex).toBe(0);
  });

  it('lists time, document kind, label and the live place line of each entry', () => {
    setEntries([
      entry({ at: at(14, 7), label: 'Dodano notatkę', doc: { kind: 'board', id: boardA }, caseId: caseA }),
      entry({ label: 'Dodano osobę', registry: { kind: 'person', id: 'p' } }),
      entry({ label: 'Usunięto tablicę', doc: { kind: 'board', id: 'gone' }, caseId: caseB }),
    ]);
    renderDrawer();
    expect(screen.getByRole('list', { name: 'Ostatnie zmiany' })).toBeTruthy();
    expect(items().map((item) => item.querySelector('.activity-time')?.textContent)).toEqual(['14:07', '09:05', '09:05']);
    expect(items().map((item) => item.querySelector('.activity-kind svg') !== null)).toEqual([true, false, true]);
    const where = () => items().map((item) => item.querySelector('.activity-where')?.textContent ?? null);
    expect(where()).toEqual(['Sprawa A › Plan A', null, 'Sprawa B']);
    act(() => workspaceStore.getState().renameBoard(boardA, 'Plan nowy'));
    expect(where()[0]).toBe('Sprawa A › Plan nowy');
  });

  it('with no document open the filter is disabled and every entry listed, even when ticked before', () => {
    setEntries([
      entry({ label: 'A', doc: { kind: 'board', id: boardA }, caseId: caseA }),
      entry({ label: 'B', doc: { kind: 'board', id: boardB }, caseId: caseB }),
      entry({ label: 'bez quovr' }),
    ]);
    renderDrawer();
    expect(onlyThisCase().disabled).toBe(true);
    act(() => workspaceStore.getState().openBoard(boardA));
    expect(onlyThisCase().disabled).toBe(false);
    fireEvent.click(onlyThisCase());
    expect(labels()).toEqual(['A']);
    // Opening a document of the other case shows its entries instead.
    act(() => workspaceStore.getState().openBoard(boardB));
    expect(labels()).toEqual(['B']);
    act(() => workspaceStore.setState({ activeBoardId: null }));
    expect(onlyThisCase().checked).toBe(true);
    expect(onlyThisCase().disabled).toBe(true);
    expect(labels()).toEqual(['A', 'B', 'bez quovr']);
  });

  it('clearing asks with an ordinary "Wyczyść" and clears every entry, also the filtered out', async () => {
    setEntries([
      entry({ label: 'A', doc: { kind: 'board', id: boardA }, caseId: caseA }),
      entry({ label: 'B', doc: { kind: 'board', id: boardB }, caseId: caseB }),
    ]);
    act(() => workspaceStore.getState().openBoard(boardA));
    renderDrawer();
    fireEvent.click(onlyThisCase());
    fireEvent.click(screen.getByRole('button', { name: 'Wyczyść dziennik' }));
    const prompt = screen.getByRole('dialog', { name: 'Potwierdzenie' });
    expect(prompt.querySelector('p')?.textContent).toBe(CLEAR_QUESTION);
    const ok = screen.getByRole('button', { name: 'Wyczyść' });
    expect(ok.className).toBe('');
    await act(async () => {
      fireEvent.click(ok);
    });
    expect(activityLogStore.getState().entries).toEqual([]);
    expect(document.querySelector('.activity-empty')).not.toBeNull();
  });

  it('an entry of a deleted document only shows "Ten dokument został usunięty." and closes the drawer', () => {
    setEntries([entry({ doc: { kind: 'board', id: 'gone' } })]);
    act(() => shellStore.setState({ open: 'activity' }));
    renderDrawer();
    fireEvent.click(items()[0]);
    expect(toastTexts()).toEqual([['info', 'Ten dokument został usunięty.']]);
    expect(shellStore.getState().open).toBeNull();
    expect(tabsStore.getState().tabs).toEqual([]);
  });

  it('opens the document of an entry, in a new tab with Ctrl, Cmd or the middle button, and selects its item', () => {
    const note = { ...newNote({ x: 0, y: 0 }, 'caveat'), id: 'n1' };
    act(() => workspaceStore.getState().changeBoard((board) => ({ ...board, elements: [note] }), { boardId: boardB }));
    setEntries([
      entry({ label: 'A', doc: { kind: 'board', id: boardA } }),
      entry({ label: 'B', doc: { kind: 'board', id: boardB }, target: { type: 'boardElement', docId: boardB, itemId: 'n1' } }),
    ]);
    renderDrawer();
    fireEvent.click(items()[0]);
    expect(tabsStore.getState().tabs.map((t) => t.id)).toEqual([boardA]);
    fireEvent.click(items()[1], { ctrlKey: true });
    expect(tabsStore.getState().tabs.map((t) => t.id)).toEqual([boardA, boardB]);
    expect(workspaceStore.getState().selection).toEqual(['n1']);
    act(() => tabsStore.setState({ tabs: [{ kind: 'board', id: boardB }], activeIndex: 0 }));
    fireEvent.click(items()[0], { metaKey: true });
    expect(tabsStore.getState().tabs.map((t) => t.id)).toEqual([boardB, boardA]);
    act(() => tabsStore.setState({ tabs: [{ kind: 'board', id: boardA }], activeIndex: 0 }));
    const press = new MouseEvent('mousedown', { button: 1, bubbles: true, cancelable: true });
    items()[1].dispatchEvent(press);
    expect(press.defaultPrevented).toBe(true);
    fireEvent(items()[1], new MouseEvent('auxclick', { button: 1, bubbles: true }));
    expect(tabsStore.getState().tabs.map((t) => t.id)).toEqual([boardA, boardB]);
  });

  it('a registry entry opens its dialog, a station the settings', () => {
    setEntries([
      entry({ label: 'osoba', registry: { kind: 'person', id: 'p1' } }),
      entry({ label: 'wydarzenie', registry: { kind: 'event', id: 'e1' }, doc: { kind: 'board', id: boardA } }),
      entry({ label: 'stacja', registry: { kind: 'bts', id: 'b1' } }),
    ]);
    renderDrawer();
    fireEvent.click(items()[0]);
    expect(personDialogStore.getState().openId).toBe('p1');
    fireEvent.click(items()[1]);
    expect(eventEditorStore.getState().openId).toBe('e1');
    expect(tabsStore.getState().tabs).toEqual([]);
    fireEvent.click(items()[2]);
    expect(settingsDialogStore.getState().settingsOpen).toBe(true);
  });
});
