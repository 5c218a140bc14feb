// The element hovered for 150 ms: its threads come forward and the others dim.
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';

export const HOVER_DELAY_MS = 150;

export const hoverHighlightStore = createStore<{ id: string | null }>()(() => ({ id: null }));

let timer: ReturnType<typeof setTimeout> | null = null;
let isSuspended = false;

function cancelTimer(): void {
  if (timer !== null) clearTimeout(timer);
  timer = null;
}

function setHovered(id: string | null): void {
  if (hoverHighlightStore.getState().id !== id) hoverHighlightStore.setState({ id });
}

/** The pointer entered an element: after 150 ms, unless hovering is suspended, it is the hovered one. */
export function hoverElement(id: string): void {
  cancelTimer();
  timer = setTimeout(() => {
    timer = null;
    if (!isSuspended) setHovered(id);
  }, HOVER_DELAY_MS);
}

/** The pointer left an element. */
export function unhoverElement(id: string): void {
  cancelTimer();
  if (hoverHighlightStore.getState().id === id) setHovered(null);
}

/** While an element is dragged nothing is hovered. */
export function setHoverSuspended(on: boolean): void {
  isSuspended = on;
  if (on) {
    cancelTimer();
    setHovered(null);
  }
}

export function useHoveredElement(): string | null {
  return useStore(hoverHighlightStore, (s) => s.id);
}
