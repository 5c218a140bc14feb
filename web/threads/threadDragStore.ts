// The thread being dragged and the window item under the pointer.
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';
import type { Point } from '../model/boardRecords';

export interface ThreadDrag {
  fromId: string;
  fromItem?: string;
  /** Started from the ⊕ handle or from a window item, not with the connection tool. */
  viaHandle: boolean;
  /** The press point in pixels relative to the canvas container. */
  start: Point;
  /** The largest distance in pixels between the pointer and `start` so far. */
  travel: number;
  /** The pointer in board coordinates. */
  cursor: Point;
  targetId: string | null;
  targetItem?: string;
}

export const threadDragStore = createStore<{ drag: ThreadDrag | null }>()(() => ({ drag: null }));

export function setThreadDrag(drag: ThreadDrag | null): void {
  threadDragStore.setState({ drag });
}

export function useThreadDragState<T>(selector: (drag: ThreadDrag | null) => T): T {
  return useStore(threadDragStore, (s) => selector(s.drag));
}

export interface ItemHover {
  id: string;
  item: string;
}

export const itemHoverStore = createStore<{ hover: ItemHover | null }>()(() => ({ hover: null }));

/** Writes only when the element or the item changed. */
export function setItemHover(hover: ItemHover | null): void {
  const current = itemHoverStore.getState().hover;
  if (current?.id === hover?.id && current?.item === hover?.item) return;
  itemHoverStore.setState({ hover });
}

export function useItemHover(): ItemHover | null {
  return useStore(itemHoverStore, (s) => s.hover);
}

/** Whether a thread is being dragged: a card's own drag must not start then. */
export function isThreadDragging(): boolean {
  return threadDragStore.getState().drag !== null;
}
