// The document tabs: which documents the strip holds, which one is active,
// and whether the next opened document takes a new tab. The list and the
// active index are remembered under `quovra.tabs.v1`.
import { useStore } from 'zustand';
import { createStore, type StoreApi } from 'zustand/vanilla';
import type { DocRef } from '../../model/activeDocumentStore';
import { reachableStorage } from '../../ui/shellStore';
import {
  activateTabIn,
  closeTabIn,
  moveTabIn,
  openTabIn,
  parseStoredTabs,
  pruneTabsIn,
  serializeTabs,
  type TabList,
} from './tabOps';

export const TABS_STORAGE_KEY = 'quovra.tabs.v1';

export interface OpenTabOptions {
  newTab?: boolean;
}

export interface TabsState {
  tabs: readonly DocRef[];
  activeIndex: number;
  /** "Nowa karta" was pressed: the next document opened takes a new tab. Never stored. */
  armed: boolean;
  openTab(ref: DocRef, options?: OpenTabOptions): void;
  closeTab(index: number): void;
  moveTab(from: number, to: number): void;
  activateTab(index: number): void;
  prune(keep: (ref: DocRef) => boolean): void;
  armNewTab(): void;
  disarm(): void;
}

export type TabsStore = StoreApi<TabsState>;

type TabStorage = Pick<Storage, 'getItem' | 'setItem'>;

/** The stored tabs; no storage, nothing stored or anything unreadable gives no tabs. */
export function loadTabs(storage: TabStorage | null, keep: (ref: DocRef) => boolean = () => true): TabList {
  if (!storage) return parseStoredTabs(null, keep);
  try {
    return parseStoredTabs(storage.getItem(TABS_STORAGE_KEY), keep);
  } catch {
    return parseStoredTabs(null, keep);
  }
}

export function createTabsStore(
  storage: TabStorage | null = reachableStorage(),
  keep: (ref: DocRef) => boolean = () => true,
): TabsStore {
  const initial = loadTabs(storage, keep);
  const store = createStore<TabsState>()((set, get) => {
    /** Applies a list operation; an unchanged list changes nothing but clears `armed` when asked. */
    const apply = (operation: (list: TabList) => TabList, disarm = false): void => {
      const state = get();
      const next = operation(state);
      const listChanged = next.tabs !== state.tabs || next.activeIndex !== state.activeIndex;
      const armed = disarm ? false : state.armed;
      if (!listChanged && armed === state.armed) return;
      set(listChanged ? { tabs: next.tabs, activeIndex: next.activeIndex, armed } : { armed });
    };
    return {
      tabs: initial.tabs,
      activeIndex: initial.activeIndex,
      armed: false,
      openTab: (ref, options = {}) =>
        apply((list) => openTabIn(list, ref, options.newTab === true || get().armed), true),
      closeTab: (index) => apply((list) => closeTabIn(list, index)),
      moveTab: (from, to) => apply((list) => moveTabIn(list, from, to)),
      activateTab: (index) => apply((list) => activateTabIn(list, index)),
      prune: (keepTab) => apply((list) => pruneTabsIn(list, keepTab)),
      armNewTab: () => {
        if (!get().armed) set({ armed: true });
      },
      disarm: () => apply((list) => list, true),
    };
  });
  if (storage) {
    store.subscribe((state, previous) => {
      if (state.tabs === previous.tabs && state.activeIndex === previous.activeIndex) return;
      try {
        storage.setItem(TABS_STORAGE_KEY, serializeTabs(state));
      } catch {
        // A full or blocked storage keeps the tabs in memory only.
      }
    });
  }
  return store;
}

/** The tabs of the page. */
export const tabsStore: TabsStore = createTabsStore();

export function useTabs<T>(selector: (state: TabsState) => T): T {
  return useStore(tabsStore, selector);
}
