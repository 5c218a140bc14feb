// @vitest-environment jsdom
import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { databaseOpening } from '../model/localDatabase';
import { storageBackendStore, type DesktopApi } from '../model/storageBackendStore';
import { workspaceStore } from '../model/workspaceStore';
import { mapsStore } from '../maps/mapsStore';
import { caseEventsStore } from '../registry/caseEventsStore';
import { linksStore } from '../registry/links/linksStore';
import { personsStore } from '../registry/personsStore';
import { placesStore } from '../registry/placesStore';
import { timelinesStore } from '../timelines/timelinesStore';
import { App } from './App';
import { tabsStore } from './tabs/tabsStore';

// The start-up load is exercised end to end; here the root's gating is under test.
vi.mock('./appStartup', () => ({ startApp: () => () => {} }));

const LOAD_ERROR =
  'Nie udało się otworzyć danych w przeglądarce. Sprawdź, czy przeglądarka nie blokuje zapisu danych (np. tryb prywatny).';

beforeEach(() => {
  workspaceStore.setState({ ready: false, loadError: null, cases: [], boards: {}, activeBoardId: null, toasts: [] });
  storageBackendStore.setState({ api: null, folderStatus: 'idle' });
  databaseOpening.setState({ blocked: false });
  for (const store of [personsStore, placesStore, caseEventsStore, linksStore, timelinesStore, mapsStore]) (store as { setState(patch: { ready: boolean }): void }).setState({ ready: true });
});
afterEach(cleanup);

describe('App', () => {
  it.each([
    ['workspace', workspaceStore],
    ['persons', personsStore],
    ['places', placesStore],
    ['case events', caseEventsStore],
    ['links', linksStore],
    ['timelines', timelinesStore],
    ['maps', mapsStore],
  ] as const)('shows only "Wczytywanie…" while the %s store is not ready', (_name, lagging) => {
    workspaceStore.setState({ ready: true });
    (lagging as typeof personsStore).setState({ ready: false });
    render(<App />);
    expect(document.body.textContent).toBe('Wczytywanie…');
    expect(document.querySelector('.loading')).not.toBeNull();
    act(() => (lagging as typeof personsStore).setState({ ready: true }));
    expect(document.querySelector('.app-shell')).not.toBeNull();
  });

  it('asks to close the other window or tab while an older page blocks the upgrade, and loads on once it closes', () => {
    render(<App />);
    expect(document.body.textContent).toBe('Wczytywanie…');
    act(() => databaseOpening.setState({ blocked: true }));
    const alert = screen.getByRole('alert');
    expect(alert.className).toBe('loading load-blocked');
    expect(alert.textContent).toBe(
      'Morvenna jest otwarta w innym oknie lub innej karcie i blokuje aktualizację danych. Zamknij tamto okno lub tamtą kartę — wczytywanie wznowi się samo.',
    );
    act(() => databaseOpening.setState({ blocked: false }));
    expect(document.body.textContent).toBe('Wczytywanie…');
    act(() => workspaceStore.setState({ ready: true }));
    expect(document.querySelector('.app-shell')).not.toBeNull();
  });

  it('a load error replaces the whole interface', () => {
    workspaceStore.setState({ ready: true, loadError: LOAD_ERROR });
    render(<App />);
    const alert = screen.getByRole('alert');
    expect(alert.className).toBe('loading load-error');
    expect(alert.textContent).toBe(LOAD_ERROR);
    expect(document.querySelector('.app-shell, .toasts')).toBeNull();
  });

  it('with no case the browser shows the empty state with the drawer button', () => {
    workspaceStore.setState({ ready: true });
    render(<App />);
    expect(screen.getByText('Utwórz quovra i tablicę, aby zacząć.')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Otwórz Quovra (1)' })).toBeTruthy();
    expect(document.querySelector('.welcome-import')).toBeNull();
  });

  it('once a case exists the empty state asks to choose a document', () => {
    workspaceStore.setState({
      ready: true,
      cases: [{ id: 'c1', name: 'Sprawa' } as never],
    });
    render(<App />);
    expect(screen.getByText('Wybierz tablicę, mapę lub oś czasu z panelu po lewej.')).toBeTruthy();
  });

  it('the desktop host with no case shows the welcome screen with the folder', () => {
    workspaceStore.setState({ ready: true });
    storageBackendStore.setState({ api: { rootPath: '/home/ala/quovra' } as DesktopApi });
    render(<App />);
    const region = screen.getByRole('region', { name: 'Witaj w Morvenna' });
    expect(region.textContent).toContain('Folder quovr: /home/ala/quovra — każda zmiana zapisuje się tu od razu.');
    expect(region.querySelector('b')!.textContent).toBe('/home/ala/quovra');
    expect([...region.querySelectorAll('.welcome-actions button')].map((b) => b.textContent)).toEqual([
      'Importuj kopię…',
      '+ Nowe quovra',
    ]);
  });

  it('once every store is ready the active tab decides the open document, and only then', () => {
    const boards = { b1: { id: 'b1', caseId: 'c1', name: 'Tablica', parentBoardId: null, elements: [] } as never };
    tabsStore.setState({ tabs: [{ kind: 'board', id: 'b1' }], activeIndex: 0 });
    workspaceStore.setState({ cases: [{ id: 'c1', name: 'Sprawa' } as never], boards });
    (personsStore as { setState(patch: { ready: boolean }): void }).setState({ ready: false });
    workspaceStore.setState({ ready: true });
    render(<App />);
    expect(workspaceStore.getState().activeBoardId).toBeNull();
    act(() => (personsStore as { setState(patch: { ready: boolean }): void }).setState({ ready: true }));
    expect(workspaceStore.getState().activeBoardId).toBe('b1');
    expect(screen.getByRole('tab', { name: 'Tablica' }).getAttribute('aria-selected')).toBe('true');
    act(() => tabsStore.getState().closeTab(0));
    expect(workspaceStore.getState().activeBoardId).toBeNull();
    expect(screen.getByText('Wybierz tablicę, mapę lub oś czasu z panelu po lewej.')).toBeTruthy();
  });

  it('shows the toasts of the workspace store', () => {
    workspaceStore.setState({ ready: true });
    render(<App />);
    act(() => {
      workspaceStore.getState().toast('error', 'Błąd zapisu.');
    });
    expect(screen.getByRole('alert').textContent).toContain('Błąd zapisu.');
  });
});
