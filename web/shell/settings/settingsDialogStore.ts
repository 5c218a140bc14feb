// Whether the settings dialog is shown, and the station editor over it.
import { useStore } from 'zustand';
import { createStore, type StoreApi } from 'zustand/vanilla';

export interface SettingsDialogState {
  settingsOpen: boolean;
  /** The station editor is shown only while both flags are set. */
  editorOpen: boolean;
}

export const settingsDialogStore: StoreApi<SettingsDialogState> = createStore<SettingsDialogState>()(() => ({
  settingsOpen: false,
  editorOpen: false,
}));

/** True opens the settings; false closes them together with the station editor. */
export function setSettingsOpen(open: boolean): void {
  settingsDialogStore.setState(open ? { settingsOpen: true } : { settingsOpen: false, editorOpen: false });
}

export function useSettingsDialog<T>(selector: (state: SettingsDialogState) => T): T {
  return useStore(settingsDialogStore, selector);
}
