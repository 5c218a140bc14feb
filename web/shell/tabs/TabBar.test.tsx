// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { DocRef } from '../../model/activeDocumentStore';
import type { Board } from '../../model/boardRecords';
import { newBoard, newCase } from '../../model/recordFactories';
import { workspaceStore } from '../../model/workspaceStore';
import { closePalette, openPalette } from '../../ui/paletteStore';
import { shellStore } from '../../ui/shellStore';
import { syncTabs } from './syncTabs';
import { TAB_DRAG_TYPE, TabBar } from './TabBar';
import { tabsStore } from './tabsStore';

const board = (id: string, name: string, parent: string | null = null, createdAt = 1): Board => ({
  ...newBoard('c1', name, parent),
  id,
  createdAt,
});

const ref = (id: string): DocRef => ({ kind: 'board', id });

/** Tabs for the boards A, B, C, D of case "Napad"; B has the sub-board K. */
function seed(tabIds: string[], active: number) {
  workspaceStore.setState({
    ready: true,
    cases: [{ ...newCase('Napad'), id: 'c1' }],
    boards: {
      A: board('A', 'Alfa', null, 1),
      B: { ...board('B', 'Beta', null, 2), description: 'Opis bety' },
      C: board('C', 'Gamma', null, 3),
      D: board('D', 'Delta', null, 4),
      K: board('K', 'Kappa', 'B', 5),
    },
    activeBoardId: null,
  });
  tabsStore.setState({ tabs: tabIds.map(ref), activeIndex: active, armed: false });
}

/** A data transfer that keeps what is set on it, as the browser's does during one drag. */
function dataTransfer(): DataTransfer {
  const data = new Map<string, string>();
  return {
    get types() {
      return [...data.keys()];
    },
    setData: (type: string, value: string) => void data.set(type, value),
    getData: (type: string) => data.get(type) ?? '',
    dropEffect: 'none',
    effectAllowed: 'all',
  } as unknown as DataTransfer;
}

const tabNames = () => [...document.querySelectorAll('.tab .tab-name')].map((node) => node.textContent);
const mainButtons = () => [...document.querySelectorAll<HTMLButtonElement>('.tab-main')];

let stopSync: () => void = () => {};
beforeEach(() => {
  shellStore.getState().close();
});
afterEach(() => {
  stopSync();
  cleanup();
});

describe('TabBar', () => {
  it('draws one tab per document with roles, focus order and labels', () => {
    seed(['A', 'K', 'C'], 1);
    render(<TabBar />);
    expect(tabNames()).toEqual(['Alfa', 'Kappa', 'Gamma']);
    expect(screen.getByRole('tablist', { name: 'Karty dokumentów' }).getAttribute('aria-owns')).toBe('tab-board-A tab-board-K tab-board-C');
    expect(mainButtons().map((b) => [b.id, b.getAttribute('aria-selected'), b.tabIndex])).toEqual([
      ['tab-board-A', 'false', -1],
      ['tab-board-K', 'true', 0],
      ['tab-board-C', 'false', -1],
    ]);
    expect(document.querySelector('.tab.active .tab-name')?.textContent).toBe('Kappa');
    // Only the active tab has the switch button; every tab has its close button.
    expect(screen.getAllByRole('button', { name: 'Przełącz dokument' })).toHaveLength(1);
    expect(screen.getByRole('button', { name: 'Zamknij kartę Gamma' })).toBeTruthy();
    expect((document.querySelector('.tab-scroll') as HTMLElement).style.getPropertyValue('--tabs')).toBe('3');
  });

  it('arrows, Home and End move the focus; Delete closes the focused tab and focuses its successor', () => {
    seed(['A', 'B', 'C', 'D'], 0);
    render(<TabBar />);
    const buttons = mainButtons();
    buttons[0].focus();
    fireEvent.keyDown(buttons[0], { key: 'ArrowLeft' });
    expect(document.activeElement?.id).toBe('tab-board-D');
    fireEvent.keyDown(document.activeElement!, { key: 'Home' });
    expect(document.activeElement?.id).toBe('tab-board-A');
    fireEvent.keyDown(document.activeElement!, { key: 'ArrowRight' });
    expect(document.activeElement?.id).toBe('tab-board-B');
    const deleted = fireEvent.keyDown(document.activeElement!, { key: 'Delete' });
    expect(deleted).toBe(false); // consumed
    expect(tabNames()).toEqual(['Alfa', 'Gamma', 'Delta']);
    expect(tabsStore.getState().activeIndex).toBe(0);
    expect(document.activeElement?.id).toBe('tab-board-C');
    fireEvent.keyDown(document.activeElement!, { key: 'End' });
    fireEvent.keyDown(document.activeElement!, { key: 'w', code: 'KeyW', altKey: true });
    expect(tabNames()).toEqual(['Alfa', 'Gamma']);
    expect(document.activeElement?.id).toBe('tab-board-C');
  });

  it.each([
    ['onto the last tab', 0, '.tab:nth-child(3)', ['Beta', 'Gamma', 'Alfa']],
    ['onto the end zone', 0, '.tab-end', ['Beta', 'Gamma', 'Alfa']],
    ['the last onto the first', 2, '.tab:nth-child(1)', ['Gamma', 'Alfa', 'Beta']],
  ])('dragging a tab %s reorders the tabs; the active document stays', (_name, from, target, expected) => {
    seed(['A', 'B', 'C'], 1);
    render(<TabBar />);
    const transfer = dataTransfer();
    fireEvent.dragStart(document.querySelectorAll('.tab')[from], { dataTransfer: transfer });
    expect(transfer.getData(TAB_DRAG_TYPE)).toBe(String(from));
    const zone = document.querySelector(target)!;
    fireEvent.dragOver(zone, { dataTransfer: transfer });
    expect(zone.classList.contains('drop')).toBe(true);
    fireEvent.drop(zone, { dataTransfer: transfer });
    expect(tabNames()).toEqual(expected);
    expect(document.querySelector('.tab.active .tab-name')?.textContent).toBe('Beta');
    expect(document.querySelector('.drop')).toBeNull();
  });

  it('ignores drags of other things and drops without an integer index', () => {
    seed(['A', 'B'], 0);
    render(<TabBar />);
    const other = dataTransfer();
    other.setData('text/plain', 'x');
    fireEvent.dragOver(document.querySelector('.tab')!, { dataTransfer: other });
    expect(document.querySelector('.drop')).toBeNull();
    const bad = dataTransfer();
    bad.setData(TAB_DRAG_TYPE, '0.5');
    fireEvent.drop(document.querySelector('.tab-end')!, { dataTransfer: bad });
    expect(tabNames()).toEqual(['Alfa', 'Beta']);
  });

  it('a middle click closes that tab; "Nowa karta" arms a new tab and opens the case drawer', () => {
    seed(['A', 'B', 'C'], 0);
    render(<TabBar />);
    const middle = document.querySelectorAll('.tab')[2];
    expect(fireEvent.mouseDown(middle, { button: 1 })).toBe(false);
    fireEvent(middle, new MouseEvent('auxclick', { bubbles: true, button: 1 }));
    expect(tabNames()).toEqual(['Alfa', 'Beta']);
    fireEvent.click(screen.getByRole('button', { name: 'Nowa karta' }));
    expect(tabsStore.getState().armed).toBe(true);
    expect(shellStore.getState().open).toBe('cases');
  });

  it('shows a scroll arrow only on the side where tabs are hidden', () => {
    seed(['A', 'B', 'C'], 0);
    render(<TabBar />);
    const left = document.querySelector<HTMLButtonElement>('[aria-label="Przewiń karty w lewo"]')!;
    const right = document.querySelector<HTMLButtonElement>('[aria-label="Przewiń karty w prawo"]')!;
    expect([left.hidden, right.hidden]).toEqual([true, true]);
    const strip = document.querySelector('.tab-scroll') as HTMLElement;
    const size = { scrollWidth: 900, clientWidth: 400, scrollLeft: 0 };
    for (const key of Object.keys(size) as (keyof typeof size)[]) {
      Object.defineProperty(strip, key, { configurable: true, get: () => size[key], set: (v) => (size[key] = v) });
    }
    fireEvent.scroll(strip);
    expect([left.hidden, left.disabled, right.hidden, right.disabled]).toEqual([true, true, false, false]);
    // A vertical wheel turn scrolls the strip sideways.
    fireEvent.wheel(strip, { deltaY: 120, deltaX: 0 });
    expect(size.scrollLeft).toBe(120);
    fireEvent.scroll(strip);
    expect([left.hidden, right.hidden]).toEqual([false, false]);
    size.scrollLeft = 500;
    fireEvent.scroll(strip);
    expect([left.hidden, right.hidden]).toEqual([false, true]);
  });
});

describe('DocSwitchMenu', () => {
  it('lists the case, the way up and every board of the case; a row opens its board', () => {
    seed(['K'], 0);
    stopSync = syncTabs();
    render(<TabBar />);
    fireEvent.click(screen.getByRole('button', { name: 'Przełącz dokument' }));
    const menu = screen.getByRole('menu', { name: 'Dokumenty quovr' });
    const rows = [...menu.querySelectorAll('[role="menuitem"]')];
    expect(rows.map((row) => row.textContent)).toEqual(['Napad', '↑ Beta', 'Alfa', 'Beta', 'Kappa', 'Gamma', 'Delta']);
    expect(rows[1].getAttribute('title')).toBe('Opis bety');
    expect((rows[4] as HTMLElement).style.paddingLeft).toBe('22px');
    expect(rows.filter((row) => row.getAttribute('aria-current') === 'page').map((row) => row.textContent)).toEqual(['Kappa']);
    fireEvent.click(rows[5], { ctrlKey: true });
    expect(screen.queryByRole('menu')).toBeNull();
    expect(tabNames()).toEqual(['Kappa', 'Gamma']);
    expect(workspaceStore.getState().activeBoardId).toBe('C');
  });

  it('closes on Escape with the focus back on its button, and on a press outside', () => {
    seed(['A'], 0);
    stopSync = syncTabs();
    render(<TabBar />);
    const button = screen.getByRole('button', { name: 'Przełącz dokument' });
    fireEvent.click(button);
    expect(button.getAttribute('aria-expanded')).toBe('true');
    act(() => {
      document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    });
    expect(screen.queryByRole('menu')).toBeNull();
    expect(document.activeElement).toBe(button);
    fireEvent.click(button);
    fireEvent.pointerDown(document.body);
    expect(screen.queryByRole('menu')).toBeNull();
  });

  it('closes when the command palette opens', () => {
    seed(['A'], 0);
    stopSync = syncTabs();
    render(<TabBar />);
    fireEvent.click(screen.getByRole('button', { name: 'Przełącz dokument' }));
    expect(screen.queryByRole('menu')).not.toBeNull();
    act(() => openPalette());
    expect(screen.queryByRole('menu')).toBeNull();
    act(() => closePalette());
  });
});
