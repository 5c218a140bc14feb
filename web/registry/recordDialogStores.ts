// Which person, place and case event is shown in its record dialog. The
// dialogs follow these stores; every opener outside the properties panel
// (cards, drawers, the palette, other forms) goes through them.
import { useStore } from 'zustand';
import { createStore, type StoreApi } from 'zustand/vanilla';
import { registerMentionDialog } from './mentions/mentionDialogs';

/** Marks a record created just for its dialog, which cancelling the dialog discards. */
export interface FreshDraft {
  /** Runs after the record has been discarded. */
  onCancel?: () => void;
}

export interface EditorOpenState {
  /** The record shown, or null while the dialog is closed. */
  openId: string | null;
  /** Set for a fresh record, null for an existing one. */
  fresh: FreshDraft | null;
}

const CLOSED: EditorOpenState = Object.freeze({ openId: null, fresh: null });

function recordDialogStore() {
  const store = createStore<EditorOpenState>()(() => CLOSED);
  // Opening another record while the dialog is open switches the dialog to it.
  const open = (id: string, fresh?: FreshDraft) => store.setState({ openId: id, fresh: fresh ?? null }, true);
  const close = () => store.setState(CLOSED, true);
  function useDialog(): EditorOpenState;
  function useDialog<T>(selector: (state: EditorOpenState) => T): T;
  function useDialog(selector: (state: EditorOpenState) => unknown = (state) => state) {
    return useStore(store, selector);
  }
  return { store, open, close, useDialog };
}

const person = recordDialogStore();
const place = recordDialogStore();
const event = recordDialogStore();

export const personDialogStore: StoreApi<EditorOpenState> = person.store;
export const openPersonDialog = person.open;
export const closePersonDialog = person.close;
export const usePersonDialogStore = person.useDialog;

export const placeDialogStore: StoreApi<EditorOpenState> = place.store;
export const openPlaceDialog = place.open;
export const closePlaceDialog = place.close;
export const usePlaceDialogStore = place.useDialog;

export const eventEditorStore: StoreApi<EditorOpenState> = event.store;
export const openEventEditor = event.open;
export const closeEventEditor = event.close;
export const useEventEditor = event.useDialog;

// Leaving the person or the place dialog (closing it or switching it to another
// record) applies pending mention renames at once.
/** Hands both dialogs to the mention renames, which apply when a dialog closes. */
export function installRecordDialogs(): () => void {
  const uninstallers = [registerMentionDialog(personDialogStore, 'person'), registerMentionDialog(placeDialogStore, 'place')];
  return () => uninstallers.forEach((uninstall) => uninstall());
}
