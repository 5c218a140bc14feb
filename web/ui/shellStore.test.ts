import { beforeEach, describe, expect, it } from 'vitest';
import { dockedDrawer, DRAWER_IDS } from './drawers';
import { createShellStore, parseShellLayout, SHELL_STORAGE_KEY, toggleDrawer, type ShellStore } from './shellStore';

class MemoryStorage implements Storage {
  items = new Map<string, string>();
  writes = 0;
  failWrites = false;
  get length() {
    return this.items.size;
  }
  clear() {
    this.items.clear();
  }
  getItem(key: string) {
    return this.items.get(key) ?? null;
  }
  key(index: number) {
    return [...this.items.keys()][index] ?? null;
  }
  removeItem(key: string) {
    this.items.delete(key);
  }
  setItem(key: string, value: string) {
    this.writes += 1;
    if (this.failWrites) throw new DOMException('full', 'QuotaExceededError');
    this.items.set(key, value);
  }
}

const pins = (...ids: string[]) => Object.fromEntries(DRAWER_IDS.map((id) => [id, ids.includes(id)]));

describe('parseShellLayout', () => {
  it.each<[string, string | null, object]>([
    ['nothing stored', null, { pinned: pins(), propsCollapsed: false, hintsCollapsed: false, showClosed: true, minimap: 'auto' }],
    ['invalid JSON', '{pinned:', { pinned: pins(), propsCollapsed: false, hintsCollapsed: false, showClosed: true, minimap: 'auto' }],
    ['a JSON number', '5', { pinned: pins(), showClosed: true, minimap: 'auto' }],
    ['JSON null', 'null', { pinned: pins(), showClosed: true, minimap: 'auto' }],
    [
      'only exact true pins; unknown drawer ids ignored',
      JSON.stringify({ pinned: { persons: true, cases: 'true', images: 1, bogus: true } }),
      { pinned: pins('persons') },
    ],
    [
      'flags need exact booleans',
      JSON.stringify({ propsCollapsed: 'true', hintsCollapsed: true, showClosed: 0, minimap: 'big' }),
      { propsCollapsed: false, hintsCollapsed: true, showClosed: true, minimap: 'auto' },
    ],
    ['showClosed false is kept; minimap off', JSON.stringify({ showClosed: false, minimap: 'off' }), { showClosed: false, minimap: 'off' }],
    ['minimap on', JSON.stringify({ minimap: 'on' }), { minimap: 'on' }],
    ['pinned of a wrong type', JSON.stringify({ pinned: 'cases', propsCollapsed: true }), { pinned: pins(), propsCollapsed: true }],
  ])('%s', (_name, raw, expected) => {
    expect(parseShellLayout(raw)).toMatchObject(expected);
  });
});

describe('dockedDrawer', () => {
  it('docks the first pinned drawer in table order, only from 1100 px', () => {
    const both = parseShellLayout(JSON.stringify({ pinned: { persons: true, cases: true } })).pinned;
    expect(dockedDrawer(both, true)).toBe('cases');
    expect(dockedDrawer(both, false)).toBeNull();
    expect(dockedDrawer(pins() as never, true)).toBeNull();
  });
});

describe('shellStore', () => {
  let storage: MemoryStorage;
  let store: ShellStore;

  beforeEach(() => {
    storage = new MemoryStorage();
    storage.items.set(SHELL_STORAGE_KEY, JSON.stringify({ pinned: { persons: true, cases: true }, minimap: 'on' }));
    store = createShellStore(storage);
  });

  it('starts with no overlay and the stored layout', () => {
    expect(store.getState().open).toBeNull();
    expect(store.getState().minimap).toBe('on');
  });

  it('pinning leaves one drawer pinned and writes the five fields in order', () => {
    store.getState().setPinned('places', true);
    expect(store.getState().pinned).toEqual(pins('places'));
    const written = storage.getItem(SHELL_STORAGE_KEY)!;
    expect(Object.keys(JSON.parse(written))).toEqual(['pinned', 'propsCollapsed', 'hintsCollapsed', 'showClosed', 'minimap']);
    expect(parseShellLayout(written)).toMatchObject({ pinned: pins('places'), minimap: 'on' });
  });

  it('unpinning clears only that drawer', () => {
    store.getState().setPinned('persons', false);
    expect(store.getState().pinned).toEqual(pins('cases'));
  });

  it('moving the overlay writes nothing', () => {
    const { toggle, openDrawer, close } = store.getState();
    toggle('events');
    expect(store.getState().open).toBe('events');
    toggle('events');
    expect(store.getState().open).toBeNull();
    openDrawer('activity');
    close();
    expect(storage.writes).toBe(0);
  });

  it('every layout setter persists', () => {
    const s = store.getState();
    s.setPropsCollapsed(true);
    s.setHintsCollapsed(true);
    s.setShowClosed(false);
    s.setMinimap('off');
    expect(storage.writes).toBe(4);
    expect(createShellStore(storage).getState()).toMatchObject({
      propsCollapsed: true,
      hintsCollapsed: true,
      showClosed: false,
      minimap: 'off',
    });
  });

  it('a failing write keeps the change in memory', () => {
    storage.failWrites = true;
    store.getState().setPropsCollapsed(true);
    expect(store.getState().propsCollapsed).toBe(true);
  });

  it('works on defaults when storage is unreachable or throws on read', () => {
    const none = createShellStore(null);
    none.getState().setPinned('cases', true);
    expect(none.getState().pinned.cases).toBe(true);
    const throwing = new MemoryStorage();
    throwing.getItem = () => {
      throw new Error('blocked');
    };
    expect(createShellStore(throwing).getState().pinned).toEqual(pins());
  });

  it('the rail button of the docked drawer unpins and hides it, then opens it as overlay', () => {
    store.getState().openDrawer('cases');
    toggleDrawer('cases', store, 1280);
    expect(store.getState().pinned.cases).toBe(false);
    expect(store.getState().open).toBeNull();
    // persons is still pinned and now docks; cases opens as an overlay.
    toggleDrawer('cases', store, 1280);
    expect(store.getState().open).toBe('cases');
  });

  it('in a narrow window the pinned drawer only toggles as an overlay', () => {
    toggleDrawer('cases', store, 1099);
    expect(store.getState().pinned.cases).toBe(true);
    expect(store.getState().open).toBe('cases');
  });
});
