// Whether the new-case dialog is open. The drawer's "+ Nowe quovra", the
// desktop welcome screen and the case commands open it; the dialog closes it.
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';

export interface NewCaseDialogState {
  open: boolean;
}

export const newCaseDialogStore = createStore<NewCaseDialogState>(() => ({ open: false }));

export function setNewCaseDialogOpen(open: boolean): void {
  if (newCaseDialogStore.getState().open !== open) newCaseDialogStore.setState({ open });
}

export function useNewCaseDialogOpen(): boolean {
  return useStore(newCaseDialogStore, (state) => state.open);
}
