// Whether the settings dialog is shown, and the station editor over it.
import { useStore } from 'zustand';
import { createStore, type StoreApi } from 'zustand/vanilla';
import { setBtsEditorOpener } from '../../maps/btsEditorOpener';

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

/** Shows or hides the station editor; the settings dialog stays as it is. */
export function setBtsEditorOpen(open: boolean): void {
  settingsDialogStore.setState({ editorOpen: open });
}

/** Opens the settings dialog with the station editor over it. */
export function openBtsEditor(): void {
  settingsDialogStore.setState({ settingsOpen: true, editorOpen: true });
}

export function useSettingsDialog<T>(selector: (state: SettingsDialogState) => T): T {
  return useStore(settingsDialogStore, selector);
}

/** The map's station controls open the station editor through this. */
export function installBtsEditorOpener(): () => void {
  return setBtsEditorOpener(openBtsEditor);
}
