// Shell layout state: the open overlay drawer (per page load) and the
// remembered layout under `quovra.shell.v1`.
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';
import { DRAWER_IDS, dockedDrawer, isWideWidth, type DrawerId, type DrawerPins } from './drawers';

export const SHELL_STORAGE_KEY = 'quovra.shell.v1';

export type MinimapMode = 'auto' | 'on' | 'off';

export interface ShellLayout {
  pinned: DrawerPins;
  propsCollapsed: boolean;
  hintsCollapsed: boolean;
  showClosed: boolean;
  minimap: MinimapMode;
}

export interface ShellState extends ShellLayout {
  open: DrawerId | null;
  toggle: (id: DrawerId) => void;
  openDrawer: (id: DrawerId) => void;
  close: () => void;
  setPinned: (id: DrawerId, pinned: boolean) => void;
  setPropsCollapsed: (value: boolean) => void;
  setHintsCollapsed: (value: boolean) => void;
  setShowClosed: (value: boolean) => void;
  setMinimap: (mode: MinimapMode) => void;
}

function noPins(): Record<DrawerId, boolean> {
  return Object.fromEntries(DRAWER_IDS.map((id) => [id, false])) as Record<DrawerId, boolean>;
}

export function defaultShellLayout(): ShellLayout {
  return { pinned: noPins(), propsCollapsed: false, hintsCollapsed: false, showClosed: true, minimap: 'auto' };
}

/** The layout from its stored text; every part that is not as expected takes its default. */
export function parseShellLayout(raw: string | null | undefined): ShellLayout {
  const layout = defaultShellLayout();
  if (raw === null || raw === undefined) return layout;
  let value: unknown;
  try {
    value = JSON.parse(raw);
  } catch {
    return layout;
  }
  if (typeof value !== 'object' || value === null) return layout;
  const stored = value as Record<string, unknown>;
  const pins = noPins();
  const storedPins = stored.pinned;
  if (typeof storedPins === 'object' && storedPins !== null) {
    for (const id of DRAWER_IDS) {
      pins[id] = Object.prototype.hasOwnProperty.call(storedPins, id) && (storedPins as Record<string, unknown>)[id] === true;
    }
  }
  return {
    pinned: pins,
    propsCollapsed: stored.propsCollapsed === true,
    hintsCollapsed: stored.hintsCollapsed === true,
    showClosed: stored.showClosed !== false,
    minimap: stored.minimap === 'on' || stored.minimap === 'off' ? stored.minimap : 'auto',
  };
}

export function serializeShellLayout(layout: ShellLayout): string {
  return JSON.stringify({
    pinned: layout.pinned,
    propsCollapsed: layout.propsCollapsed,
    hintsCollapsed: layout.hintsCollapsed,
    showClosed: layout.showClosed,
    minimap: layout.minimap,
  });
}

/** Local storage when it can be reached at all, else null (nothing is then ever written). */
export function reachableStorage(): Storage | null {
  try {
    const storage = globalThis.localStorage;
    return storage ?? null;
  } catch {
    return null;
  }
}

export function createShellStore(storage: Storage | null) {
  let raw: string | null;
  try {
    raw = storage ? storage.getItem(SHELL_STORAGE_KEY) : null;
  } catch {
    raw = null;
  }
  const initial = parseShellLayout(raw);

  return createStore<ShellState>()((set, get) => {
    const persist = () => {
      if (!storage) return;
      try {
        storage.setItem(SHELL_STORAGE_KEY, serializeShellLayout(get()));
      } catch {
        // A full or blocked storage keeps the layout in memory only.
      }
    };
    const setAndPersist = (patch: Partial<ShellLayout>) => {
      set(patch);
      persist();
    };
    return {
      ...initial,
      open: null,
      toggle: (id) => set({ open: get().open === id ? null : id }),
      openDrawer: (id) => set({ open: id }),
      close: () => set({ open: null }),
      setPinned: (id, pinned) => {
        const pins = pinned ? noPins() : { ...get().pinned };
        pins[id] = pinned;
        setAndPersist({ pinned: pins });
      },
      setPropsCollapsed: (value) => setAndPersist({ propsCollapsed: value }),
      setHintsCollapsed: (value) => setAndPersist({ hintsCollapsed: value }),
      setShowClosed: (value) => setAndPersist({ showClosed: value }),
      setMinimap: (mode) => setAndPersist({ minimap: mode }),
    };
  });
}

export type ShellStore = ReturnType<typeof createShellStore>;

export const shellStore: ShellStore = createShellStore(reachableStorage());

export function useShell<T>(selector: (state: ShellState) => T): T {
  return useStore(shellStore, selector);
}

/**
 * The rail buttons and digit keys: the docked drawer is unpinned and hidden,
 * any other drawer toggles as the overlay.
 */
export function toggleDrawer(id: DrawerId, store: ShellStore = shellStore, width?: number): void {
  const currentWidth = width ?? (typeof window !== 'undefined' ? window.innerWidth : 0);
  const state = store.getState();
  if (dockedDrawer(state.pinned, isWideWidth(currentWidth)) === id) {
    state.setPinned(id, false);
    state.close();
    return;
  }
  state.toggle(id);
}
