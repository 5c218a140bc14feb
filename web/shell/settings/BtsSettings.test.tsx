// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { btsStore } from '../../maps/btsStore';
import { requestBtsEditor } from '../../maps/btsEditorOpener';
import type { BtsStation } from '../../model/registryRecords';
import { storageBackendStore, type DesktopApi } from '../../model/storageBackendStore';
import { AppLayout } from '../AppLayout';
import { installBtsEditorOpener, openBtsEditor, setBtsEditorOpen, setSettingsOpen, settingsDialogStore } from './settingsDialogStore';

installBtsEditorOpener();

const station = (id: string): BtsStation => ({ id, name: id, center: { x: 0, y: 0 }, radius: 400, color: '#4aa3ff' });
const settings = () => screen.queryByRole('dialog', { name: 'Ustawienia' });
const editor = () => screen.queryByRole('dialog', { name: 'Ustaw BTS' });
const SHARED = ' Stacje są wspólne dla wszystkich quovr i map; na mapie quovr wybierzesz tylko, które widać.';

beforeAll(() => {
  // The editor's canvas measures itself; here it stays unmeasured and draws nothing.
  globalThis.ResizeObserver ??= class {
    observe() {}
    unobserve() {}
    disconnect() {}
  } as unknown as typeof ResizeObserver;
});
beforeEach(() => {
  settingsDialogStore.setState({ settingsOpen: false, editorOpen: false });
  btsStore.setState({ stations: [] });
});
afterEach(() => {
  cleanup();
  storageBackendStore.setState({ api: null });
});

describe('the station section of the settings', () => {
  it('stands between the folder and the theme in the desktop host', () => {
    storageBackendStore.setState({
      api: { rootPath: 'C:\\M', missing: [], displayPath: (path: string) => path } as unknown as DesktopApi,
    });
    render(<AppLayout />);
    act(() => setSettingsOpen(true));
    const headings = Array.from(document.querySelectorAll('.settings-body h3')).map((h) => [h.id, h.textContent]);
    expect(headings).toEqual([
      ['settings-folder', 'Folder quovr'],
      ['settings-bts', 'Ustaw BTS'],
      ['settings-theme', 'Motyw'],
      ['settings-backup', 'Kopia zapasowa'],
    ]);
  });

  it('counts the shared stations as they change', () => {
    render(<AppLayout />);
    act(() => setSettingsOpen(true));
    const section = screen.getByRole('region', { name: 'Ustaw BTS' });
    expect(section.querySelector('.bts-panel .bts-info')?.textContent).toBe(`Brak stacji BTS.${SHARED}`);
    act(() => btsStore.setState({ stations: [station('a'), station('b')] }));
    expect(section.querySelector('.bts-panel .bts-info')?.textContent).toBe(`Stacji BTS: 2.${SHARED}`);
  });

  it('"Ustaw BTS" opens the editor over the dialog, focused on "Gotowe"; Escape closes the editor alone, a second one the settings', () => {
    render(<AppLayout />);
    act(() => setSettingsOpen(true));
    fireEvent.click(within(screen.getByRole('region', { name: 'Ustaw BTS' })).getByRole('button', { name: 'Ustaw BTS' }));
    expect(settingsDialogStore.getState()).toEqual({ settingsOpen: true, editorOpen: true });
    const modals = Array.from(document.querySelectorAll('[aria-modal="true"]'));
    expect(modals.map((modal) => modal.getAttribute('aria-label'))).toEqual(['Ustawienia', 'Ustaw BTS']);
    expect(document.activeElement).toBe(within(editor()!).getByRole('button', { name: 'Gotowe' }));

    fireEvent.keyDown(document.activeElement!, { key: 'Escape' });
    expect(editor()).toBeNull();
    expect(settings()).not.toBeNull();
    fireEvent.keyDown(document.body, { key: 'Escape' });
    expect(settings()).toBeNull();
  });

  it('closing the settings closes the editor with them', () => {
    render(<AppLayout />);
    act(() => openBtsEditor());
    expect(editor()).not.toBeNull();
    act(() => setSettingsOpen(false));
    expect(settingsDialogStore.getState()).toEqual({ settingsOpen: false, editorOpen: false });
    expect(settings()).toBeNull();
    expect(editor()).toBeNull();
  });

  it('the editor shows only while both flags are on; "Gotowe" leaves the settings open', () => {
    render(<AppLayout />);
    act(() => setBtsEditorOpen(true));
    expect(editor()).toBeNull();
    act(() => setSettingsOpen(true));
    fireEvent.click(within(editor()!).getByRole('button', { name: 'Gotowe' }));
    expect(settingsDialogStore.getState()).toEqual({ settingsOpen: true, editorOpen: false });
    expect(settings()).not.toBeNull();
  });

  it('the map controls reach the editor through the opener the settings install', () => {
    render(<AppLayout />);
    act(() => requestBtsEditor());
    expect(settings()).not.toBeNull();
    expect(editor()).not.toBeNull();
  });
});
