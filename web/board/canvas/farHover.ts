// The card under the pointer in a far-out view: it is mounted in full, so
// that hovering, pressing, dragging and double-clicking it work as on any
// card.
import { useSyncExternalStore } from 'react';

let hovered: string | null = null;
const listeners = new Set<() => void>();

export function farHovered(): string | null {
  return hovered;
}

export function setFarHovered(id: string | null): void {
  if (id === hovered) return;
  hovered = id;
  for (const listener of [...listeners]) listener();
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

export function useFarHovered(): string | null {
  return useSyncExternalStore(subscribe, farHovered, farHovered);
}
