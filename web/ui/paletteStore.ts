// Whether the command palette is shown. Menus that must not stay open under
// it (the context menu, the document switch menu, the "Więcej" menu) close
// themselves when it opens, through `onPaletteOpen`.
import { useStore } from 'zustand';
import { createStore, type StoreApi } from 'zustand/vanilla';

export interface PaletteState {
  open: boolean;
}

export const paletteStore: StoreApi<PaletteState> = createStore<PaletteState>()(() => ({ open: false }));

export function openPalette(): void {
  paletteStore.setState({ open: true });
}

export function closePalette(): void {
  paletteStore.setState({ open: false });
}

export function togglePalette(): void {
  paletteStore.setState((state) => ({ open: !state.open }));
}

export function usePaletteOpen(): boolean {
  return useStore(paletteStore, (state) => state.open);
}

/** Calls the listener each time the palette goes from closed to open; returns its removal. */
export function onPaletteOpen(listener: () => void): () => void {
  return paletteStore.subscribe((state, previous) => {
    if (state.open && !previous.open) listener();
  });
}
