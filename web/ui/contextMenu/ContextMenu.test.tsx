// @vitest-environment jsdom
import { act, cleanup, fireEvent, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { closePalette, openPalette } from '../paletteStore';
import { ContextMenuHost } from './ContextMenuHost';
import { closeContextMenu, contextMenuStore, openContextMenu, type ContextMenuItem } from './contextMenuStore';

const runs: string[] = [];
const action = (label: string, extra: Partial<ContextMenuItem> = {}): ContextMenuItem => ({
  label,
  run: () => void runs.push(label),
  ...extra,
});

const ITEMS: ContextMenuItem[] = [
  action('Notatka', { icon: 'note', keys: 'N' }),
  { separator: true },
  action('Wyłączone', { disabled: true }),
  {
    label: 'Kolor',
    icon: 'palette',
    submenu: [action('czerwony', { swatch: '#c0392b' }), action('niebieski', { swatch: '#1f6fd0' })],
  },
  action('Usuń', { icon: 'trash', keys: 'Del' }),
];

const menu = () => document.querySelector<HTMLElement>('[data-testid="context-menu"]');
const focusedLabel = () => document.activeElement?.querySelector('.ctx-label')?.textContent ?? null;
const key = (name: string, init: KeyboardEventInit = {}) => fireEvent.keyDown(document.activeElement ?? document.body, { key: name, ...init });
const nextFrame = () => act(() => new Promise<void>((resolve) => requestAnimationFrame(() => resolve())));

let opener: HTMLButtonElement;
let windowKeys: string[];
const onWindowKey = (event: KeyboardEvent) => void windowKeys.push(event.key);

beforeEach(() => {
  runs.length = 0;
  windowKeys = [];
  opener = document.createElement('button');
  opener.textContent = 'otwórz';
  document.body.append(opener);
  opener.focus();
  window.addEventListener('keydown', onWindowKey);
  render(<ContextMenuHost />);
  act(() => openContextMenu(100, 120, ITEMS));
});

afterEach(() => {
  act(() => closeContextMenu());
  closePalette();
  window.removeEventListener('keydown', onWindowKey);
  cleanup();
  document.body.replaceChildren();
});

describe('the context menu', () => {
  it('renders its items with roles, icons, swatches, keys and the submenu mark, focusing the first', () => {
    const root = menu();
    expect(root?.getAttribute('role')).toBe('menu');
    expect(root?.getAttribute('aria-label')).toBe('Menu kontekstowe');
    const items = Array.from(root?.querySelectorAll('[role="menuitem"]') ?? []);
    expect(items.map((item) => item.querySelector('.ctx-label')?.textContent)).toEqual(['Notatka', 'Wyłączone', 'Kolor', 'Usuń']);
    expect(items.map((item) => item.querySelector('.ctx-keys')?.textContent ?? null)).toEqual(['N', null, null, 'Del']);
    expect((items[1] as HTMLButtonElement).disabled).toBe(true);
    expect(items[2].getAttribute('aria-haspopup')).toBe('menu');
    expect(items[0].querySelector('.ctx-ico svg')).not.toBeNull();
    expect(root?.querySelector('hr.ctx-sep[role="separator"]')).not.toBeNull();
    expect(focusedLabel()).toBe('Notatka');
  });

  it('moves among enabled items with the arrows, Home and End, wrapping at both ends', () => {
    key('ArrowDown');
    expect(focusedLabel()).toBe('Kolor');
    key('ArrowDown');
    expect(focusedLabel()).toBe('Usuń');
    key('ArrowDown');
    expect(focusedLabel()).toBe('Notatka');
    key('ArrowUp');
    expect(focusedLabel()).toBe('Usuń');
    key('Home');
    expect(focusedLabel()).toBe('Notatka');
    key('End');
    expect(focusedLabel()).toBe('Usuń');
  });

  it('focuses the last item on ArrowUp with nothing focused', () => {
    act(() => (document.activeElement as HTMLElement).blur());
    key('ArrowUp');
    expect(focusedLabel()).toBe('Usuń');
  });

  it('keeps Tab and letters inside, lets Ctrl chords through', () => {
    key('Tab');
    expect(focusedLabel()).toBe('Notatka');
    key('n');
    key('Delete');
    expect(windowKeys).toEqual([]);
    key('k', { ctrlKey: true });
    expect(windowKeys).toEqual(['k']);
    expect(menu()).not.toBeNull();
  });

  it('closes on Escape, which goes no further, and gives the focus back', () => {
    key('Escape');
    expect(menu()).toBeNull();
    expect(windowKeys).toEqual([]);
    expect(document.activeElement).toBe(opener);
  });

  it('closes before running a chosen item, so the item may open another menu', () => {
    const second = [action('Druga')];
    act(() =>
      openContextMenu(10, 10, [
        {
          label: 'Dalej',
          run: () => {
            expect(contextMenuStore.getState().menu).toBeNull();
            openContextMenu(20, 20, second);
          },
        },
      ]),
    );
    expect(focusedLabel()).toBe('Dalej');
    act(() => (document.activeElement as HTMLElement).click());
    expect(menu()?.textContent).toBe('Druga');
    expect(focusedLabel()).toBe('Druga');
  });

  it('runs an item chosen with the mouse and leaves disabled ones alone', () => {
    const items = menu()?.querySelectorAll<HTMLButtonElement>('[role="menuitem"]') ?? [];
    act(() => items[1].click());
    expect(menu()).not.toBeNull();
    act(() => items[3].click());
    expect(runs).toEqual(['Usuń']);
    expect(menu()).toBeNull();
    expect(document.activeElement).toBe(opener);
  });

  it('opens a submenu with ArrowRight and leaves it with ArrowLeft', async () => {
    key('ArrowDown');
    key('ArrowRight');
    await nextFrame();
    const sub = menu()?.querySelector('.ctx-sub');
    expect(sub?.getAttribute('aria-label')).toBe('Kolor');
    expect(focusedLabel()).toBe('czerwony');
    expect(document.activeElement?.querySelector('.ctx-swatch')).not.toBeNull();
    key('ArrowDown');
    expect(focusedLabel()).toBe('niebieski');
    key('ArrowDown');
    expect(focusedLabel()).toBe('czerwony');
    key('ArrowLeft');
    expect(focusedLabel()).toBe('Kolor');
    expect(menu()?.querySelector('.ctx-sub')).toBeNull();
    key('ArrowLeft');
    expect(focusedLabel()).toBe('Kolor');
  });

  it('opens a submenu on hover and closes it when another item of its level gets the focus', () => {
    const items = () => menu()?.querySelectorAll<HTMLElement>('[role="menuitem"]') ?? [];
    fireEvent.pointerEnter(items()[2]);
    expect(items()[2].getAttribute('aria-expanded')).toBe('true');
    expect(focusedLabel()).toBe('Kolor');
    fireEvent.pointerEnter(menu()?.querySelector('.ctx-sub [role="menuitem"]') as HTMLElement);
    expect(focusedLabel()).toBe('czerwony');
    expect(menu()?.querySelector('.ctx-sub')).not.toBeNull();
    const last = Array.from(items()).find((item) => item.textContent?.includes('Usuń')) as HTMLElement;
    fireEvent.pointerEnter(last);
    expect(menu()?.querySelector('.ctx-sub')).toBeNull();
  });

  it('closes on a press or a wheel turn outside, not inside', () => {
    fireEvent.wheel(menu() as HTMLElement);
    fireEvent.pointerDown(menu()?.querySelector('.ctx-item') as HTMLElement);
    expect(menu()).not.toBeNull();
    fireEvent.wheel(document.body);
    expect(menu()).toBeNull();
    act(() => openContextMenu(0, 0, ITEMS));
    fireEvent.pointerDown(opener);
    expect(menu()).toBeNull();
  });

  it.each([
    ['the window losing the focus', () => fireEvent.blur(window)],
    ['a resize', () => fireEvent(window, new Event('resize'))],
    ['the palette opening', () => openPalette()],
  ])('closes on %s', (_name, happen) => {
    act(() => happen());
    expect(menu()).toBeNull();
  });

  it('mounts afresh for every opening, focusing the first item of the new menu', () => {
    key('End');
    act(() => openContextMenu(50, 50, ITEMS));
    expect(focusedLabel()).toBe('Notatka');
  });

  it('prevents the platform menu over itself', () => {
    const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    menu()?.dispatchEvent(event);
    expect(event.defaultPrevented).toBe(true);
  });

  it('opens with nothing focused when no item is enabled, and the arrows then do nothing', () => {
    act(() => openContextMenu(0, 0, [action('Nic', { disabled: true })]));
    expect(document.activeElement).toBe(opener);
    key('ArrowDown');
    expect(document.activeElement).toBe(opener);
    expect(menu()).not.toBeNull();
  });
});

vi.stubGlobal('requestAnimationFrame', (callback: FrameRequestCallback) => setTimeout(() => callback(0), 0));
