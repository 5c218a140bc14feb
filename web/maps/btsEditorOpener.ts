// How the map's station controls open the settings with the station editor:
// the settings live above the maps and install the opener when the page is composed.
import { createSlot } from '../model/slot';

const opener = createSlot<() => void>('setBtsEditorOpener');

export function setBtsEditorOpener(open: (() => void) | null): () => void {
  return opener.set(open);
}

/** Opens the settings dialog with the station editor over it. */
export function requestBtsEditor(): void {
  opener.get()?.();
}
