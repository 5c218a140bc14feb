// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { AppLayout } from '../AppLayout';
import { getCommands } from '../commandList';
import { getTheme, setTheme } from '../../ui/theme';
import { setSettingsOpen, settingsDialogStore } from './settingsDialogStore';

const dialog = () => screen.queryByRole('dialog', { name: 'Ustawienia' });

beforeAll(() => {
  // The station editor's canvas measures itself; here it stays unmeasured and draws nothing.
  globalThis.ResizeObserver ??= class {
    observe() {}
    unobserve() {}
    disconnect() {}
  } as unknown as typeof ResizeObserver;
});
beforeEach(() => {
  setTheme('pd');
  settingsDialogStore.setState({ settingsOpen: false, editorOpen: false });
});
afterEach(cleanup);

describe('settingsDialogStore', () => {
  it('closing the settings also closes the station editor', () => {
    settingsDialogStore.setState({ settingsOpen: true, editorOpen: true });
    setSettingsOpen(true);
    expect(settingsDialogStore.getState()).toEqual({ settingsOpen: true, editorOpen: true });
    setSettingsOpen(false);
    expect(settingsDialogStore.getState()).toEqual({ settingsOpen: false, editorOpen: false });
  });
});

describe('SettingsDialog', () => {
  it('opens from the rail with the focus on "Zamknij", which closes it', () => {
    render(<AppLayout />);
    expect(dialog()).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Ustawienia' }));
    expect(dialog()?.getAttribute('aria-modal')).toBe('true');
    const close = screen.getByRole('button', { name: 'Zamknij' });
    expect(document.activeElement).toBe(close);
    fireEvent.click(close);
    expect(dialog()).toBeNull();
    expect(settingsDialogStore.getState().settingsOpen).toBe(false);
  });

  it('opens from the command "Ustawienia"', () => {
    render(<AppLayout />);
    const command = getCommands().find((c) => c.id === 'settings');
    expect(command).toMatchObject({ label: 'Ustawienia', icon: 'settings' });
    act(() => command?.run());
    expect(dialog()).not.toBeNull();
  });

  it('Escape anywhere closes it, unless the station editor over it or another handler took the key', () => {
    render(<AppLayout />);
    act(() => setSettingsOpen(true));
    act(() => settingsDialogStore.setState({ editorOpen: true }));
    fireEvent.keyDown(document.body, { key: 'Escape' });
    expect(dialog()).not.toBeNull();
    act(() => settingsDialogStore.setState({ editorOpen: false }));
    const taken = new KeyboardEvent('keydown', { key: 'Escape', bubbles: true, cancelable: true });
    taken.preventDefault();
    act(() => {
      document.body.dispatchEvent(taken);
    });
    expect(dialog()).not.toBeNull();
    const escape = new KeyboardEvent('keydown', { key: 'Escape', bubbles: true, cancelable: true });
    act(() => {
      document.body.dispatchEvent(escape);
    });
    expect(escape.defaultPrevented).toBe(true);
    expect(dialog()).toBeNull();
  });

  it('a press beside the dialog closes it; a press that starts inside and ends beside does not', () => {
    render(<AppLayout />);
    act(() => setSettingsOpen(true));
    const backdrop = dialog()?.parentElement as HTMLElement;
    expect(backdrop.className).toBe('modal-backdrop');
    fireEvent.pointerDown(screen.getByRole('combobox', { name: 'Motyw' }));
    fireEvent.click(backdrop);
    expect(dialog()).not.toBeNull();
    fireEvent.pointerDown(backdrop);
    fireEvent.click(backdrop);
    expect(dialog()).toBeNull();
  });

  it('in a browser shows the theme and backup sections, and the theme choice switches the theme', () => {
    render(<AppLayout />);
    act(() => setSettingsOpen(true));
    const sections = Array.from(document.querySelectorAll('.settings-body > section.settings-section'));
    expect(sections.map((section) => [section.getAttribute('aria-labelledby'), section.querySelector('h3')?.textContent])).toEqual([
      ['settings-bts', 'Ustaw BTS'],
      ['settings-theme', 'Motyw'],
      ['settings-backup', 'Kopia zapasowa'],
    ]);
    const select = screen.getByRole('combobox', { name: 'Motyw' }) as HTMLSelectElement;
    expect(Array.from(select.options).map((option) => [option.value, option.text])).toEqual([
      ['pd', 'Papier'],
      ['crime', 'Tablica'],
    ]);
    expect(select.value).toBe('pd');
    fireEvent.change(select, { target: { value: 'crime' } });
    expect(getTheme()).toBe('crime');
    expect(document.documentElement.getAttribute('data-theme')).toBe('crime');
    act(() => setTheme('pd'));
    expect(select.value).toBe('pd');
  });
});
