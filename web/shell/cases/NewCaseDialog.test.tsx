// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { storageBackendStore, type DesktopApi } from '../../model/storageBackendStore';
import { workspaceStore } from '../../model/workspaceStore';
import { newCaseDialogStore, setNewCaseDialogOpen } from '../../ui/newCaseDialogStore';
import { NewCaseDialog } from './NewCaseDialog';

/** A desktop API whose folder picker answers with the queued results. */
function fakeApi(picks: ({ path: string; empty: boolean } | null)[]) {
  return {
    rootPath: '/home/ala/quovrant',
    defaultCaseFolder: (name: string) => `/home/ala/quovrant/quovra/${name.toLowerCase().replace(/\s+/g, '-')}--…`,
    displayPath: (path: string) => path.replace(/^\/home\/ala/, '~'),
    pickCaseFolder: vi.fn(async () => picks.shift() ?? null),
    assignCaseFolder: vi.fn(async () => {}),
  } as unknown as DesktopApi & { pickCaseFolder: ReturnType<typeof vi.fn>; assignCaseFolder: ReturnType<typeof vi.fn> };
}

const shownPath = () => screen.getByTestId('case-folder-path').textContent;
const nameField = () => screen.getByLabelText('Nazwa quovr') as HTMLInputElement;

async function chooseFolder() {
  await act(async () => {
    fireEvent.click(screen.getByRole('button', { name: 'Zmień…' }));
  });
}

beforeEach(() => {
  workspaceStore.setState({ cases: [], boards: {}, activeBoardId: null });
  storageBackendStore.setState({ api: null });
  act(() => setNewCaseDialogOpen(true));
});
afterEach(() => {
  act(() => setNewCaseDialogOpen(false));
  cleanup();
});

describe('NewCaseDialog', () => {
  it('starts with "Nowe quovra" selected; Enter makes an empty case whichever tile there is', () => {
    render(<NewCaseDialog />);
    const dialog = screen.getByRole('dialog', { name: 'Nowe quovra' });
    expect(dialog.getAttribute('aria-modal')).toBe('true');
    expect(document.activeElement).toBe(nameField());
    expect([nameField().selectionStart, nameField().selectionEnd]).toEqual([0, 'Nowe quovra'.length]);
    expect(screen.getAllByRole('button').filter((b) => b.className === 'template-tile').map((b) => b.textContent)).toEqual([
      'PusteSama tablica główna',
      'NapadNagłówki, kronika, mapa i oś czasu',
      'Gang / organizacjaNagłówki i mapa terytorium',
      'ZabójstwoNagłówki, kronika i oś czasu',
      'HandelNagłówki i mapa tras',
    ]);
    expect(document.querySelector('.new-case-folder')).toBeNull();
    fireEvent.change(nameField(), { target: { value: 'Sprawa' } });
    fireEvent.keyDown(nameField(), { key: 'Enter' });
    expect(newCaseDialogStore.getState().open).toBe(false);
    const { cases, boards } = workspaceStore.getState();
    expect(cases.map((c) => c.name)).toEqual(['Sprawa']);
    expect(Object.values(boards).map((b) => [b.name, b.elements.length])).toEqual([['Tablica główna', 0]]);
  });

  it('Escape, "Anuluj" and a click beside the dialog close it without a case', () => {
    render(<NewCaseDialog />);
    fireEvent.keyDown(nameField(), { key: 'Escape' });
    expect(screen.queryByRole('dialog')).toBeNull();
    act(() => setNewCaseDialogOpen(true));
    fireEvent.click(screen.getByRole('button', { name: 'Anuluj' }));
    expect(screen.queryByRole('dialog')).toBeNull();
    act(() => setNewCaseDialogOpen(true));
    fireEvent.click(document.querySelector('.modal-backdrop')!);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(workspaceStore.getState().cases).toEqual([]);
  });

  it('opens afresh each time', () => {
    render(<NewCaseDialog />);
    fireEvent.change(nameField(), { target: { value: 'Coś' } });
    act(() => setNewCaseDialogOpen(false));
    act(() => setNewCaseDialogOpen(true));
    expect(nameField().value).toBe('Nowe quovra');
  });
});

describe('the folder row in the desktop host', () => {
  it('shows the default folder for the typed name, a chosen empty folder, or a folder inside a chosen one', async () => {
    const api = fakeApi([
      { path: '/home/ala/Pusty', empty: true },
      { path: '/home/ala/Dokumenty', empty: false },
    ]);
    storageBackendStore.setState({ api });
    render(<NewCaseDialog />);
    expect(screen.getByRole('group', { name: 'Folder zapisu' })).toBeTruthy();
    fireEvent.change(nameField(), { target: { value: 'Napad Bank' } });
    expect(shownPath()).toBe('/home/ala/quovrant/quovra/napad-bank--…');
    expect(screen.queryByRole('button', { name: 'Domyślny' })).toBeNull();

    await chooseFolder();
    expect(shownPath()).toBe('~/Pusty');

    await chooseFolder();
    expect(shownPath()).toBe('~/Dokumenty/napad-bank--…');

    // A cancelled picker keeps the target.
    await chooseFolder();
    expect(shownPath()).toBe('~/Dokumenty/napad-bank--…');

    fireEvent.click(screen.getByRole('button', { name: 'Domyślny' }));
    expect(shownPath()).toBe('/home/ala/quovrant/quovra/napad-bank--…');
  });

  it('records a chosen folder for the new case after the dialog has closed', async () => {
    const api = fakeApi([{ path: '/home/ala/Pusty', empty: true }]);
    storageBackendStore.setState({ api });
    render(<NewCaseDialog />);
    await chooseFolder();
    await act(async () => {
      fireEvent.click(screen.getByText('Zabójstwo'));
    });
    expect(screen.queryByRole('dialog')).toBeNull();
    const [created] = workspaceStore.getState().cases;
    expect(api.assignCaseFolder).toHaveBeenCalledWith(created.id, 'Nowe quovra', { path: '/home/ala/Pusty', empty: true });
  });

  it('with the default folder nothing is recorded', async () => {
    const api = fakeApi([]);
    storageBackendStore.setState({ api });
    render(<NewCaseDialog />);
    await act(async () => {
      fireEvent.keyDown(nameField(), { key: 'Enter' });
    });
    expect(workspaceStore.getState().cases).toHaveLength(1);
    expect(api.assignCaseFolder).not.toHaveBeenCalled();
  });
});
