// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { workspaceStore } from '../../model/workspaceStore';
import { personsStore } from '../../registry/personsStore';
import { personDialogStore } from '../../registry/recordDialogStores';
import { AppLayout } from '../AppLayout';
import { settingsDialogStore } from '../settings/settingsDialogStore';
import { tabsStore } from '../tabs/tabsStore';
import { TopBar } from '../TopBar';
import { FOOTER_TEXT, NO_RESULTS_TEXT, START_TEXT } from './CommandPalette';
import { resetPaletteStores } from './paletteFixtures';
import { PaletteHost } from './PaletteHost';
import { openPalette, paletteStore } from '../../ui/paletteStore';
import { readRecent } from './recentResults';

beforeEach(() => {
  resetPaletteStores();
  settingsDialogStore.setState({ settingsOpen: false, editorOpen: false });
});
afterEach(cleanup);

const palette = () => screen.queryByRole('dialog', { name: 'Szukaj' });
const input = () => screen.getByRole('combobox', { name: 'Szukaj quovr, osób, miejsc i poleceń' }) as HTMLInputElement;
const rows = () => screen.queryAllByRole('option');
const type = (text: string) => fireEvent.change(input(), { target: { value: text } });
const key = (name: string, init: KeyboardEventInit = {}) => fireEvent.keyDown(input(), { key: name, ...init });

function renderShell() {
  return render(
    <>
      <AppLayout />
      <PaletteHost />
    </>,
  );
}

describe('CommandPalette', () => {
  it('opens from the rail with the focus in the field, the start text and the footer', () => {
    renderShell();
    fireEvent.click(screen.getByRole('button', { name: 'Szukaj' }));
    const dialog = palette();
    expect(dialog?.className).toBe('modal cmdk');
    expect(dialog?.parentElement?.className).toBe('modal-backdrop cmdk-backdrop');
    expect(dialog?.getAttribute('aria-modal')).toBe('true');
    expect(document.activeElement).toBe(input());
    expect(input().maxLength).toBe(200);
    expect(input().placeholder).toBe('Szukaj quovr, osób, miejsc, poleceń…');
    expect(input().getAttribute('aria-expanded')).toBe('false');
    expect(document.querySelector('.cmdk-empty')?.textContent).toBe(START_TEXT);
    expect(document.querySelector('.cmdk-foot')?.textContent).toBe(FOOTER_TEXT);
    expect(document.querySelector('.cmdk-foot')?.getAttribute('aria-hidden')).toBe('true');
  });

  it('lists matches per group, moves the active row with wrapping arrows and opens the active one', () => {
    const anna = personsStore.getState().createPerson({ firstName: 'Anna', lastName: 'Nowak', family: 'Nowakowie' });
    const joanna = personsStore.getState().createPerson({ firstName: 'Joanna', lastName: 'Kowal' });
    renderShell();
    act(() => openPalette());
    type('ann');
    expect(document.querySelector('.cmdk-group-title')?.textContent).toBe('Osoby');
    expect(rows().map((row) => row.querySelector('.cmdk-label')?.textContent)).toEqual(['Anna Nowak', 'Joanna Kowal']);
    expect(rows()[0].querySelector('.cmdk-sub')?.textContent).toBe('Nowakowie');
    const activeId = () => input().getAttribute('aria-activedescendant');
    expect(input().getAttribute('aria-expanded')).toBe('true');
    expect(input().getAttribute('aria-controls')).toBe(screen.getByRole('listbox', { name: 'Wyniki' }).id);
    expect(activeId()).toBe(rows()[0].id);
    expect(rows()[0].id.endsWith('0')).toBe(true);
    expect(rows()[0].getAttribute('aria-selected')).toBe('true');
    expect(rows()[0].className).toBe('cmdk-item is-active');
    key('ArrowUp');
    expect(activeId()).toBe(rows()[1].id);
    key('ArrowDown');
    expect(activeId()).toBe(rows()[0].id);
    key('ArrowDown');
    key('Enter');
    expect(palette()).toBeNull();
    expect(personDialogStore.getState().openId).toBe(joanna);
    // The choice heads the recent list shown on the next opening.
    act(() => openPalette());
    expect(document.querySelector('.cmdk-group-title')?.textContent).toBe('Ostatnio użyte');
    expect(rows().map((row) => row.querySelector('.cmdk-label')?.textContent)).toEqual(['Joanna Kowal']);
    expect(readRecent().map((r) => r.id)).toEqual([joanna]);
    expect(anna).not.toBe(joanna);
  });

  it('typing brings the first row back as the active one; pointer movement makes a row active', () => {
    for (const name of ['Alfa', 'Alfabet', 'Alfons']) workspaceStore.getState().createCase(name);
    renderShell();
    act(() => openPalette());
    type('alf');
    key('ArrowDown');
    fireEvent.mouseMove(rows()[2]);
    expect(rows()[2].getAttribute('aria-selected')).toBe('true');
    type('alfa');
    expect(rows().map((row) => row.getAttribute('aria-selected'))).toEqual(['true', 'false']);
  });

  it('builds its index once per opening', () => {
    renderShell();
    act(() => openPalette());
    act(() => void personsStore.getState().createPerson({ firstName: 'Zenon' }));
    type('zenon');
    expect(rows()).toEqual([]);
    expect(document.querySelector('.cmdk-empty')?.textContent).toBe(NO_RESULTS_TEXT);
    key('Enter');
    expect(palette()).not.toBeNull();
    fireEvent.keyDown(document.body, { key: 'Escape' });
    act(() => openPalette());
    expect(input().value).toBe('');
    type('zenon');
    expect(rows().map((row) => row.textContent)).toEqual(['Zenon']);
  });

  it('a click with Ctrl opens a document in a new tab, and pressing a row keeps the focus in the field', () => {
    const ws = workspaceStore.getState();
    const caseId = ws.createCase('Sprawa');
    const first = ws.createBoard(caseId, 'Plan A');
    const second = ws.createBoard(caseId, 'Plan B');
    tabsStore.getState().openTab({ kind: 'board', id: first }, { newTab: false });
    renderShell();
    act(() => openPalette());
    type('plan b');
    const row = rows()[0];
    const press = new MouseEvent('mousedown', { bubbles: true, cancelable: true });
    row.dispatchEvent(press);
    expect(press.defaultPrevented).toBe(true);
    fireEvent.click(row, { ctrlKey: true });
    expect(palette()).toBeNull();
    expect(tabsStore.getState().tabs.map((t) => t.id)).toEqual([first, second]);
    expect(workspaceStore.getState().activeBoardId).toBe(second);
  });

  it('runs a command and lists the command with its icon', () => {
    renderShell();
    act(() => openPalette());
    type('ustaw');
    const row = rows()[0];
    expect(row.querySelector('.cmdk-label')?.textContent).toBe('Ustawienia');
    expect(row.querySelector('svg')?.getAttribute('class')).toContain('tabler-icon-settings');
    type('motyw');
    expect(rows()[0].querySelector('svg')?.getAttribute('class')).toContain('tabler-icon-search');
    type('ustaw');
    key('Enter');
    expect(settingsDialogStore.getState().settingsOpen).toBe(true);
    expect(readRecent()).toEqual([{ kind: 'command', id: 'settings', label: 'Ustawienia' }]);
  });

  it('Escape closes it before any other handler sees the key', () => {
    renderShell();
    act(() => openPalette());
    let reached = false;
    const spy = (event: KeyboardEvent) => {
      reached = event.key === 'Escape';
    };
    window.addEventListener('keydown', spy);
    const escape = new KeyboardEvent('keydown', { key: 'Escape', bubbles: true, cancelable: true });
    act(() => {
      input().dispatchEvent(escape);
    });
    window.removeEventListener('keydown', spy);
    expect(escape.defaultPrevented).toBe(true);
    expect(reached).toBe(false);
    expect(palette()).toBeNull();
  });

  it('a press on the backdrop closes it; one that starts in the dialog does not', () => {
    renderShell();
    act(() => openPalette());
    const backdrop = palette()?.parentElement as HTMLElement;
    fireEvent.pointerDown(input());
    fireEvent.click(backdrop);
    expect(palette()).not.toBeNull();
    fireEvent.pointerDown(backdrop);
    fireEvent.click(backdrop);
    expect(palette()).toBeNull();
    expect(paletteStore.getState().open).toBe(false);
  });

  it('closes the "Więcej" menu when it opens', () => {
    render(
      <>
        <TopBar />
        <PaletteHost />
      </>,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Więcej' }));
    expect(screen.queryByTestId('export-menu')).not.toBeNull();
    act(() => openPalette());
    expect(screen.queryByTestId('export-menu')).toBeNull();
  });
});
