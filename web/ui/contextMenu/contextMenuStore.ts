// The one context menu of the page: any part opens it with its items at a
// viewport point; opening another replaces it.
import { useStore } from 'zustand';
import { createStore, type StoreApi } from 'zustand/vanilla';
import type { IconName } from '../icons';

export interface ContextMenuSeparator {
  separator: true;
}

interface ItemLook {
  label: string;
  icon?: IconName;
  /** A style-sheet colour shown as a round swatch in place of the icon. */
  swatch?: string;
}

export interface ContextMenuSubmenu extends ItemLook {
  submenu: ContextMenuItem[];
}

export interface ContextMenuAction extends ItemLook {
  /** Shown at the right: the shortcut, or a short hint. */
  keys?: string;
  disabled?: boolean;
  run: () => void;
}

export type ContextMenuItem = ContextMenuSeparator | ContextMenuSubmenu | ContextMenuAction;

export interface ContextMenuModel {
  /** The requested top-left corner in viewport pixels. */
  x: number;
  y: number;
  items: ContextMenuItem[];
}

export interface ContextMenuState {
  menu: ContextMenuModel | null;
  openMenu(x: number, y: number, items: ContextMenuItem[]): void;
  closeMenu(): void;
}

export const contextMenuStore: StoreApi<ContextMenuState> = createStore<ContextMenuState>()((set) => ({
  menu: null,
  openMenu: (x, y, items) => set({ menu: { x, y, items } }),
  closeMenu: () => set({ menu: null }),
}));

export function openContextMenu(clientX: number, clientY: number, items: ContextMenuItem[]): void {
  contextMenuStore.getState().openMenu(clientX, clientY, items);
}

export function closeContextMenu(): void {
  if (contextMenuStore.getState().menu !== null) contextMenuStore.getState().closeMenu();
}

export function useContextMenu(): ContextMenuModel | null {
  return useStore(contextMenuStore, (state) => state.menu);
}

export const isSeparator = (item: ContextMenuItem): item is ContextMenuSeparator => 'separator' in item;
export const isSubmenu = (item: ContextMenuItem): item is ContextMenuSubmenu => 'submenu' in item;
