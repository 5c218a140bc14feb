import { describe, expect, it } from 'vitest';
import type { DocRef } from '../../model/activeDocumentStore';
import { MAX_TABS } from './tabOps';
import { createTabsStore, loadTabs, TABS_STORAGE_KEY } from './tabsStore';

const board = (id: string): DocRef => ({ kind: 'board', id });
const map = (id: string): DocRef => ({ kind: 'map', id });

/** A storage holding the given stored text, recording every write. */
function fakeStorage(stored: unknown = null) {
  const values = new Map<string, string>();
  if (stored !== null) values.set(TABS_STORAGE_KEY, typeof stored === 'string' ? stored : JSON.stringify(stored));
  const writes: string[] = [];
  return {
    writes,
    getItem: (key: string) => values.get(key) ?? null,
    setItem: (key: string, value: string) => {
      writes.push(value);
      values.set(key, value);
    },
  };
}

/** A store whose tabs are the given ids (boards), with the active one. */
function storeWith(ids: string[], active: number) {
  return createTabsStore(fakeStorage({ tabs: ids.map(board), activeIndex: active }));
}

const ids = (store: ReturnType<typeof storeWith>) => store.getState().tabs.map((tab) => tab.id);
const activeId = (store: ReturnType<typeof storeWith>) => {
  const { tabs, activeIndex } = store.getState();
  return activeIndex < 0 ? null : tabs[activeIndex].id;
};

describe('loading the tabs', () => {
  const threeEntries = [board('A'), { kind: 'note', id: 'N' }, map('M')];
  it.each([
    ['a skipped entry before the active one', { tabs: threeEntries, activeIndex: 2 }, ['A', 'M'], 1],
    ['the active index on the skipped entry', { tabs: threeEntries, activeIndex: 1 }, ['A', 'M'], 0],
    ['a non-integer active index', { tabs: threeEntries, activeIndex: 1.5 }, ['A', 'M'], 0],
    ['an active index past the list', { tabs: threeEntries, activeIndex: 9 }, ['A', 'M'], 0],
    ['a non-text id and a null entry', { tabs: [{ kind: 'board', id: 7 }, null, board('B')], activeIndex: 2 }, ['B'], 0],
    [
      'a duplicate named by the active index',
      { tabs: [board('B'), board('A'), board('A')], activeIndex: 2 },
      ['B', 'A'],
      1,
    ],
    ['tabs not an array', { tabs: { 0: board('A') }, activeIndex: 0 }, [], -1],
    ['only unknown kinds', { tabs: [{ kind: 'note', id: 'N' }], activeIndex: 0 }, [], -1],
    ['not JSON', '{tabs:', [], -1],
    ['JSON null', 'null', [], -1],
  ])('%s', (_name, stored, expectedIds, expectedActive) => {
    const list = loadTabs(fakeStorage(stored));
    expect(list.tabs.map((tab) => tab.id)).toEqual(expectedIds);
    expect(list.activeIndex).toBe(expectedActive);
  });

  it('takes the first twenty of twenty-five distinct stored tabs', () => {
    const stored = Array.from({ length: 25 }, (_, i) => board(`b${i}`));
    const list = loadTabs(fakeStorage({ tabs: stored, activeIndex: 22 }));
    expect(list.tabs).toHaveLength(MAX_TABS);
    expect(list.tabs[19].id).toBe('b19');
    expect(list.activeIndex).toBe(0);
  });

  it('starts without tabs when the storage throws or is missing', () => {
    const throwing = { getItem: () => { throw new Error('blocked'); }, setItem: () => {} };
    expect(loadTabs(throwing)).toEqual({ tabs: [], activeIndex: -1 });
    expect(loadTabs(null)).toEqual({ tabs: [], activeIndex: -1 });
  });

  it('leaves out what keep refuses', () => {
    const list = loadTabs(fakeStorage({ tabs: [board('A'), board('B')], activeIndex: 1 }), (ref) => ref.id !== 'B');
    expect(list).toEqual({ tabs: [board('A')], activeIndex: 0 });
  });
});

describe('opening a tab', () => {
  it('replaces the active tab in place, activates an open one, and appends when armed or asked', () => {
    const store = storeWith(['A', 'B', 'C'], 2);
    store.getState().openTab(board('D'));
    expect(ids(store)).toEqual(['A', 'B', 'D']);
    expect(activeId(store)).toBe('D');
    store.getState().openTab(board('B'));
    expect(store.getState().activeIndex).toBe(1);
    store.getState().armNewTab();
    store.getState().openTab(board('E'));
    expect(ids(store)).toEqual(['A', 'B', 'D', 'E']);
    expect(store.getState()).toMatchObject({ activeIndex: 3, armed: false });
    store.getState().openTab(map('M'), { newTab: true });
    expect(ids(store)).toEqual(['A', 'B', 'D', 'E', 'M']);
    expect(activeId(store)).toBe('M');
  });

  it('opening a 21st document in a new tab drops the leftmost and keeps the new one active at 19', () => {
    const store = storeWith(Array.from({ length: 20 }, (_, i) => `b${i}`), 5);
    store.getState().openTab(board('new'), { newTab: true });
    expect(store.getState().tabs).toHaveLength(20);
    expect(ids(store)[0]).toBe('b1');
    expect(store.getState().activeIndex).toBe(19);
    expect(activeId(store)).toBe('new');
  });

  it('with no tab the first document gets one', () => {
    const store = createTabsStore(null);
    store.getState().openTab(board('A'));
    expect(store.getState()).toMatchObject({ tabs: [board('A')], activeIndex: 0 });
  });

  it('opening the active document changes nothing and notifies nobody', () => {
    const store = storeWith(['A', 'B'], 1);
    let notified = 0;
    store.subscribe(() => (notified += 1));
    store.getState().openTab(board('B'));
    expect(notified).toBe(0);
  });
});

describe('closing, moving and activating', () => {
  it.each([
    ['a tab left of the active one', 1, ['A', 'C', 'D'], 'C', 1],
    ['the active tab: its right neighbour', 2, ['A', 'B', 'D'], 'D', 2],
    ['an index outside the list', 7, ['A', 'B', 'C', 'D'], 'C', 2],
    ['a tab right of the active one', 3, ['A', 'B', 'C'], 'C', 2],
  ])('closing %s', (_name, index, expectedIds, expectedActive, expectedIndex) => {
    const store = storeWith(['A', 'B', 'C', 'D'], 2);
    store.getState().closeTab(index);
    expect(ids(store)).toEqual(expectedIds);
    expect(activeId(store)).toBe(expectedActive);
    expect(store.getState().activeIndex).toBe(expectedIndex);
  });

  it('closing the active last tab activates the new last; closing the only tab leaves none', () => {
    const store = storeWith(['C', 'D'], 1);
    store.getState().closeTab(1);
    expect(store.getState()).toMatchObject({ activeIndex: 0 });
    store.getState().closeTab(0);
    expect(store.getState()).toMatchObject({ tabs: [], activeIndex: -1 });
  });

  it.each([
    [0, 2, ['B', 'C', 'A']],
    [2, 0, ['C', 'A', 'B']],
    [1, 1, ['A', 'B', 'C']],
    [0, 3, ['A', 'B', 'C']],
    [-1, 0, ['A', 'B', 'C']],
  ])('moving %i to %i gives %j and the same document stays active', (from, to, expected) => {
    const store = storeWith(['A', 'B', 'C'], 1);
    store.getState().moveTab(from, to);
    expect(ids(store)).toEqual(expected);
    expect(activeId(store)).toBe('B');
  });

  it('activates only an index inside the list', () => {
    const store = storeWith(['A', 'B'], 0);
    store.getState().activateTab(5);
    store.getState().activateTab(-1);
    expect(store.getState().activeIndex).toBe(0);
    store.getState().activateTab(1);
    expect(store.getState().activeIndex).toBe(1);
  });
});

describe('pruning', () => {
  it.each([
    ['the active tab: the one that followed it', ['A', 'B', 'C'], 1, ['B'], ['A', 'C'], 'C'],
    ['a tab left of the active one', ['A', 'B', 'C'], 2, ['A'], ['B', 'C'], 'C'],
    ['the active last tab: the new last', ['A', 'B', 'C'], 2, ['B', 'C'], ['A'], 'A'],
    ['everything', ['A', 'B'], 0, ['A', 'B'], [], null],
    ['nothing', ['A', 'B'], 1, [], ['A', 'B'], 'B'],
  ])('removing %s', (_name, start, active, removed, expectedIds, expectedActive) => {
    const store = storeWith(start, active);
    const before = store.getState().tabs;
    store.getState().prune((ref) => !removed.includes(ref.id));
    expect(ids(store)).toEqual(expectedIds);
    expect(activeId(store)).toBe(expectedActive);
    if (removed.length === 0) expect(store.getState().tabs).toBe(before);
  });
});

describe('persistence', () => {
  it('writes the tabs and active index after each change, but not for arming', () => {
    const storage = fakeStorage({ tabs: [board('A')], activeIndex: 0 });
    const store = createTabsStore(storage);
    store.getState().armNewTab();
    store.getState().disarm();
    expect(storage.writes).toEqual([]);
    store.getState().openTab(map('M'), { newTab: true });
    expect(JSON.parse(storage.writes.at(-1)!)).toEqual({ tabs: [board('A'), map('M')], activeIndex: 1 });
    store.getState().activateTab(0);
    expect(JSON.parse(storage.writes.at(-1)!).activeIndex).toBe(0);
    expect(loadTabs(storage)).toEqual({ tabs: [board('A'), map('M')], activeIndex: 0 });
  });

  it('a failing write keeps the tabs in memory', () => {
    const storage = { getItem: () => null, setItem: () => { throw new Error('full'); } };
    const store = createTabsStore(storage);
    store.getState().openTab(board('A'));
    expect(store.getState().tabs).toEqual([board('A')]);
  });
});
