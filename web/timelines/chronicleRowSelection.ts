// Page-wide interaction state of chronicle cards: the selected rows of each
// card, the row under the pointer and whether the menu came from the pointer.
// Nothing here is saved.
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';
import { getOwn } from '../model/recordHelpers';

/** Chronicle element id → its selected row keys, in selection order. */
export type ChronicleRowSelection = Readonly<Record<string, readonly string[]>>;

export const chronicleRowSelectionStore = createStore<ChronicleRowSelection>()(() => ({}));

const NO_KEYS: readonly string[] = Object.freeze([]);

export function getChronicleRowSelection(elementId: string): readonly string[] {
  return getOwn(chronicleRowSelectionStore.getState(), elementId) ?? NO_KEYS;
}

export function useChronicleRowSelection(elementId: string): readonly string[] {
  return useStore(chronicleRowSelectionStore, (s) => getOwn(s, elementId) ?? NO_KEYS);
}

/** With multi the key is added or removed; otherwise it becomes the selection alone. */
export function toggleChronicleRow(elementId: string, key: string, multi: boolean): void {
  const current = getChronicleRowSelection(elementId);
  let next: readonly string[];
  if (!multi) {
    if (current.length === 1 && current[0] === key) return;
    next = [key];
  }
  else if (current.includes(key)) next = current.filter((k) => k !== key);
  else next = [...current, key];
  chronicleRowSelectionStore.setState({ [elementId]: next });
}

export interface HoveredChronicleRow {
  elId: string;
  key: string;
  /** Absent for timeline rows. */
  eventId?: string;
}

let hovered: HoveredChronicleRow | null = null;

export function setHoveredChronicleRow(row: HoveredChronicleRow | null): void {
  hovered = row;
}

export function getHoveredChronicleRow(): HoveredChronicleRow | null {
  return hovered;
}

let menuFromPointer = true;

/** Whether the context menu being opened was opened with the pointer (true) or the keyboard. */
export function setMenuFromPointer(fromPointer: boolean): void {
  menuFromPointer = fromPointer;
}

export function isMenuFromPointer(): boolean {
  return menuFromPointer;
}
