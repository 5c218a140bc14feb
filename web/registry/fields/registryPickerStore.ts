// Which registry picker is open: to insert a card of a person or a place, or
// to link the chosen record with another one. Not saved.
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';
import type { Point } from '../../model/boardRecords';

export type RegistryPickerKind = 'person' | 'place';

export interface RegistryPickerState {
  /** The kind of record picked, or null while the picker is closed. */
  kind: RegistryPickerKind | null;
  /** The person or place the chosen record is to be linked with. */
  linkTo?: string;
  /** The board point where a new card goes. */
  at?: Point;
}

const CLOSED: RegistryPickerState = Object.freeze({ kind: null });

export const registryPickerStore = createStore<RegistryPickerState>()(() => CLOSED);

export function useRegistryPicker<T>(selector: (state: RegistryPickerState) => T): T {
  return useStore(registryPickerStore, selector);
}

/** Opens the picker to insert a card of that kind, at the point when one is given. */
export function openRegistryPicker(kind: RegistryPickerKind, at?: Point): void {
  registryPickerStore.setState(at ? { kind, at } : { kind }, true);
}

/** Opens the picker to link the chosen record of that kind with the record `linkTo`. */
export function openRegistryPickerToLink(kind: RegistryPickerKind, linkTo: string): void {
  registryPickerStore.setState({ kind, linkTo }, true);
}

export function closeRegistryPicker(): void {
  registryPickerStore.setState(CLOSED, true);
}
