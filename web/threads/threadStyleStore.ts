// The colour and width last chosen for a thread; new threads take them. Never
// saved: every page load starts without them.
import { createStore } from 'zustand/vanilla';

export interface ThreadStyleState {
  color?: string;
  width?: number;
}

export const threadStyleStore = createStore<ThreadStyleState>()(() => ({}));
