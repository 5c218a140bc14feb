// The first end picked with the connection tool, until the second is picked.
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';

export interface ThreadStartState {
  from: string | null;
  /** The item inside a window element at which the first end sits. */
  fromItem?: string;
}

export const threadStartStore = createStore<ThreadStartState>()(() => ({ from: null }));

/** Sets the first end to a plain element, or clears it with null. */
export function setThreadStart(id: string | null): void {
  const state = threadStartStore.getState();
  if (state.from === id && state.fromItem === undefined) return;
  threadStartStore.setState({ from: id }, true);
}

/** Sets the first end to an element or an item inside a window. */
export function setThreadStartEnd(from: string, fromItem?: string): void {
  threadStartStore.setState(fromItem === undefined ? { from } : { from, fromItem }, true);
}

export function useThreadStart(): [string | null, (id: string | null) => void] {
  return [useStore(threadStartStore, (s) => s.from), setThreadStart];
}
