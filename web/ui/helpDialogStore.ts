// Whether the user guide is open. The rail's "Jak używać?", the quick-start
// panel and the command of that name open it; the guide closes it. Never
// saved: the guide is closed after every page load.
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';

export interface HelpDialogState {
  open: boolean;
}

export const helpDialogStore = createStore<HelpDialogState>(() => ({ open: false }));

export function setHelpOpen(open: boolean): void {
  if (helpDialogStore.getState().open !== open) helpDialogStore.setState({ open });
}

export function useHelpOpen(): boolean {
  return useStore(helpDialogStore, (state) => state.open);
}
