import { describe, expect, it } from 'vitest';
import { createStore } from 'zustand/vanilla';
import { createActiveDocumentStore, type DocRef, type DocumentRouteSource } from '../../model/activeDocumentStore';
import type { DocumentCommands, DocumentRoute, RoutedKind } from '../../model/documentRoutes';
import { newMap, newTimeline } from '../../model/recordFactories';
import type { MapDocument, Timeline } from '../../model/registryRecords';
import { createWorkspaceStore } from '../../model/workspaceStore';
import { createShellStore } from '../../ui/shellStore';
import { docExists, openDocument, type NavigationStores } from './navigation';
import { syncTabs } from './syncTabs';
import { createTabsStore, TABS_STORAGE_KEY } from './tabsStore';
import { noPersistence } from '../../model/workspaceFixtures';

const idle: DocumentCommands = {
  undo() {},
  redo() {},
  canUndo: () => false,
  canRedo: () => false,
  itemRefs: () => [],
  deleteSelection: () => false,
  duplicateSelection: () => false,
  selectAll: () => false,
  escape: () => false,
  selectedRef: () => null,
  setTool: () => false,
};

/** A route over a record map in a small store, as the maps and timelines stores will register. */
function routeOver<S>(store: { getState(): S; subscribe(l: (s: S, p: S) => void): () => void }, records: (s: S) => Record<string, { caseId: string }>): DocumentRoute {
  return {
    exists: (id) => Object.prototype.hasOwnProperty.call(records(store.getState()), id),
    resetEditor() {},
    commands: () => idle,
    subscribe: (listener) => store.subscribe((_s, previous) => listener((id) => records(previous)[id]?.caseId ?? null)),
  };
}

/** The page's stores in small, with one case "c1" and the stored tabs given. */
function setup(stored?: { tabs: DocRef[]; activeIndex: number }) {
  const app = createWorkspaceStore(noPersistence);
  const maps = createStore<{ maps: Record<string, MapDocument> }>(() => ({ maps: {} }));
  const timelines = createStore<{ timelines: Record<string, Timeline> }>(() => ({ timelines: {} }));
  const routes: DocumentRouteSource = {
    get: (kind: RoutedKind) => (kind === 'map' ? routeOver(maps, (s) => s.maps) : routeOver(timelines, (s) => s.timelines)),
    onChange: () => () => {},
  };
  const active = createActiveDocumentStore(app, routes);
  const values = new Map<string, string>();
  if (stored) values.set(TABS_STORAGE_KEY, JSON.stringify(stored));
  const tabs = createTabsStore({ getItem: (k) => values.get(k) ?? null, setItem: (k, v) => void values.set(k, v) });
  const shell = createShellStore(null);
  const stores: NavigationStores = { app, maps, timelines, active, tabs, shell };
  const caseId = app.getState().createCase('Sprawa');
  const addBoard = (name: string, parent: string | null = null) => app.getState().createBoard(caseId, name, parent);
  const addMap = () => {
    const record = newMap(caseId);
    maps.setState({ maps: { ...maps.getState().maps, [record.id]: record } });
    return record.id;
  };
  const addTimeline = () => {
    const record = newTimeline(caseId);
    timelines.setState({ timelines: { ...timelines.getState().timelines, [record.id]: record } });
    return record.id;
  };
  const tabIds = () => tabs.getState().tabs.map((tab) => tab.id);
  const activeTabId = () => {
    const { tabs: list, activeIndex } = tabs.getState();
    return activeIndex < 0 ? null : list[activeIndex].id;
  };
  return { stores, app, maps, timelines, active, tabs, shell, caseId, addBoard, addMap, addTimeline, tabIds, activeTabId };
}

const b = (id: string): DocRef => ({ kind: 'board', id });

describe('syncTabs', () => {
  it('at start drops tabs of deleted documents and shows the active tab', () => {
    const probe = setup();
    const a = probe.addBoard('A');
    const m = probe.addMap();
    const t = setup({ tabs: [b(a), b('gone'), { kind: 'map', id: m }], activeIndex: 1 });
    // Same ids in the second set of stores.
    t.app.setState({ boards: probe.app.getState().boards });
    t.maps.setState({ maps: probe.maps.getState().maps });
    syncTabs(t.stores);
    expect(t.tabIds()).toEqual([a, m]);
    expect(t.activeTabId()).toBe(m);
    expect(t.active.getState().doc).toEqual({ kind: 'map', id: m });
  });

  it('with no tabs closes the open document', () => {
    const t = setup();
    const a = t.addBoard('A');
    t.app.getState().openBoard(a);
    t.tabs.getState().closeTab(0);
    syncTabs(t.stores);
    expect(t.active.getState().doc).toBeNull();
    expect(t.app.getState().activeBoardId).toBeNull();
  });

  it('openDocument opens in the active tab, closes the drawer unless asked, and ignores a missing document', () => {
    const t = setup();
    const [a, c, d] = [t.addBoard('A'), t.addBoard('C'), t.addBoard('D')];
    syncTabs(t.stores);
    openDocument(b(a), {}, t.stores);
    t.shell.getState().openDrawer('cases');
    openDocument(b(c), { keepDrawer: true }, t.stores);
    expect(t.shell.getState().open).toBe('cases');
    expect(t.tabIds()).toEqual([c]);
    openDocument(b(d), { newTab: true }, t.stores);
    expect(t.tabIds()).toEqual([c, d]);
    expect(t.app.getState().activeBoardId).toBe(d);
    expect(t.shell.getState().open).toBeNull();
    t.shell.getState().openDrawer('cases');
    openDocument(b('missing'), { newTab: true }, t.stores);
    expect(t.tabIds()).toEqual([c, d]);
    expect(t.shell.getState().open).toBe('cases');
  });

  it('a document opened another way gets a tab by the tab rules', () => {
    const t = setup();
    const [a, c] = [t.addBoard('A'), t.addBoard('C')];
    const m = t.addMap();
    syncTabs(t.stores);
    t.app.getState().openBoard(a);
    expect(t.tabIds()).toEqual([a]);
    t.active.getState().openMap(m);
    expect(t.tabIds()).toEqual([m]);
    t.tabs.getState().armNewTab();
    t.app.getState().openBoard(c);
    expect(t.tabIds()).toEqual([m, c]);
    // Activating a tab shows its document.
    t.tabs.getState().activateTab(0);
    expect(t.active.getState().doc).toEqual({ kind: 'map', id: m });
  });

  it.each([
    ['the active root board: the next tab takes over', 1, 'C'],
    ['a board left of the active tab: the same document stays', 0, 'B'],
  ])('deleting %s', async (_name, deleted, expectedActive) => {
    const t = setup();
    const named = { A: t.addBoard('A'), B: t.addBoard('B'), C: t.addBoard('C') };
    syncTabs(t.stores);
    for (const id of Object.values(named)) openDocument(b(id), { newTab: true }, t.stores);
    t.tabs.getState().activateTab(1);
    await t.app.getState().deleteBoard(Object.values(named)[deleted]);
    const expectedId = named[expectedActive as keyof typeof named];
    expect(t.activeTabId()).toBe(expectedId);
    expect(t.app.getState().activeBoardId).toBe(expectedId);
  });

  it('deleting the open sub-board: the parent takes over its tab in place, or its own tab becomes active', async () => {
    const t = setup();
    const other = t.addBoard('Inna');
    const parent = t.addBoard('Rodzic');
    const child = t.addBoard('Dziecko', parent);
    syncTabs(t.stores);
    openDocument(b(other), {}, t.stores);
    openDocument(b(child), { newTab: true }, t.stores);
    await t.app.getState().deleteBoard(child);
    expect(t.tabIds()).toEqual([other, parent]);
    expect(t.activeTabId()).toBe(parent);

    const second = t.addBoard('Drugie dziecko', parent);
    openDocument(b(second), { newTab: true }, t.stores);
    expect(t.tabIds()).toEqual([other, parent, second]);
    await t.app.getState().deleteBoard(second);
    expect(t.tabIds()).toEqual([other, parent]);
    expect(t.activeTabId()).toBe(parent);
  });

  it('closing the last tab leaves no document open', () => {
    const t = setup();
    const a = t.addBoard('A');
    syncTabs(t.stores);
    openDocument(b(a), {}, t.stores);
    t.tabs.getState().closeTab(0);
    expect(t.active.getState().doc).toBeNull();
    expect(t.app.getState().activeBoardId).toBeNull();
  });

  it('a "Nowa karta" that leads nowhere is forgotten when the drawer closes', () => {
    const t = setup();
    const [a, c] = [t.addBoard('A'), t.addBoard('C')];
    syncTabs(t.stores);
    openDocument(b(a), {}, t.stores);
    t.tabs.getState().armNewTab();
    t.shell.getState().openDrawer('cases');
    t.shell.getState().close();
    expect(t.tabs.getState().armed).toBe(false);
    openDocument(b(c), {}, t.stores);
    expect(t.tabIds()).toEqual([c]);
  });

  it('deleted maps and timelines lose their tabs', () => {
    const t = setup();
    const a = t.addBoard('A');
    const m = t.addMap();
    const tl = t.addTimeline();
    syncTabs(t.stores);
    for (const ref of [b(a), { kind: 'map', id: m }, { kind: 'timeline', id: tl }] as DocRef[]) {
      openDocument(ref, { newTab: true }, t.stores);
    }
    t.maps.setState({ maps: {} });
    expect(t.tabIds()).toEqual([a, tl]);
    t.timelines.setState({ timelines: {} });
    expect(t.tabIds()).toEqual([a]);
    expect(docExists({ kind: 'timeline', id: tl }, t.stores)).toBe(false);
  });

  it('stopping removes every subscription', () => {
    const t = setup();
    const [a, c] = [t.addBoard('A'), t.addBoard('C')];
    const stop = syncTabs(t.stores);
    openDocument(b(a), {}, t.stores);
    stop();
    t.app.getState().openBoard(c);
    expect(t.tabIds()).toEqual([a]);
    t.tabs.getState().closeTab(0);
    expect(t.app.getState().activeBoardId).toBe(c);
  });
});
