import { describe, expect, it } from 'vitest';
import { createTabsStore } from './tabsStore';
import { runTabAction, tabKeyAction } from './tabKeys';

const key = (init: Partial<KeyboardEventInit> & { key: string }) => ({
  code: '',
  ctrlKey: false,
  metaKey: false,
  altKey: false,
  shiftKey: false,
  ...init,
});

describe('tabKeyAction', () => {
  it.each([
    ['Ctrl+Tab', key({ key: 'Tab', ctrlKey: true }), false, 'next'],
    ['Meta+Tab', key({ key: 'Tab', metaKey: true }), false, 'next'],
    ['Ctrl+Shift+Tab', key({ key: 'Tab', ctrlKey: true, shiftKey: true }), false, 'prev'],
    // WebKitGTK's key values: Shift turns Tab into a key it leaves unnamed.
    ['Ctrl+Shift+Tab in WebKitGTK', key({ key: 'Unidentified', code: 'Tab', ctrlKey: true, shiftKey: true }), true, 'prev'],
    ['Ctrl+Tab by its code', key({ key: 'Unidentified', code: 'Tab', ctrlKey: true }), true, 'next'],
    ['Ctrl+Shift with another unnamed key', key({ key: 'Unidentified', code: 'Backquote', ctrlKey: true, shiftKey: true }), true, null],
    ['Ctrl+PageDown', key({ key: 'PageDown', ctrlKey: true }), false, 'next'],
    ['Ctrl+PageUp', key({ key: 'PageUp', ctrlKey: true }), false, 'prev'],
    ['Ctrl+Shift+PageDown', key({ key: 'PageDown', ctrlKey: true, shiftKey: true }), false, null],
    ['Ctrl+Alt+Tab', key({ key: 'Tab', ctrlKey: true, altKey: true }), false, null],
    ['Ctrl+W in the desktop host', key({ key: 'w', ctrlKey: true }), true, 'close'],
    ['Ctrl+W in a browser', key({ key: 'w', ctrlKey: true }), false, null],
    ['Ctrl+Shift+W in the desktop host', key({ key: 'W', ctrlKey: true, shiftKey: true }), true, null],
    ['Alt+W', key({ key: 'w', altKey: true }), false, 'close'],
    ['Alt+W by physical key only', key({ key: '∑', code: 'KeyW', altKey: true }), false, 'close'],
    ['Alt+Shift+W', key({ key: 'W', altKey: true, shiftKey: true }), true, null],
    ['Ctrl+Alt+W', key({ key: 'w', altKey: true, ctrlKey: true }), true, null],
    ['Tab alone', key({ key: 'Tab' }), true, null],
  ])('%s', (_name, event, desktop, expected) => {
    expect(tabKeyAction(event, desktop)).toBe(expected);
  });
});

describe('runTabAction', () => {
  const storeWith = (count: number, active: number) =>
    createTabsStore({
      getItem: () =>
        JSON.stringify({ tabs: Array.from({ length: count }, (_, i) => ({ kind: 'board', id: `b${i}` })), activeIndex: active }),
      setItem: () => {},
    });

  it.each([
    ['next wraps from the last to the first', 3, 2, 'next', 0],
    ['prev wraps from the first to the last', 3, 0, 'prev', 2],
    ['close closes the active tab', 3, 1, 'close', 1],
  ] as const)('%s', (_name, count, active, action, expected) => {
    const store = storeWith(count, active);
    expect(runTabAction(action, store)).toBe(true);
    expect(store.getState().activeIndex).toBe(expected);
    if (action === 'close') expect(store.getState().tabs.map((tab) => tab.id)).toEqual(['b0', 'b2']);
  });

  it('with no tabs the key is not used', () => {
    expect(runTabAction('next', createTabsStore(null))).toBe(false);
  });
});
