// The open timeline editor's selection and the category new items get. One
// instance for the page; it belongs to whichever timeline is open.
import { createStore, type StoreApi } from 'zustand/vanilla';
import { selectorHook } from '../registry/registryStoreKit';

export interface TimelineEditorState {
  /** Ids of the selected items. */
  selection: string[];
  /** The category new items get; null lets the editor fall back. */
  category: string | null;
  setSelection(ids: string[]): void;
  setCategory(name: string | null): void;
  reset(): void;
}

export type TimelineEditorStore = StoreApi<TimelineEditorState>;

export function createTimelineEditorStore(): TimelineEditorStore {
  return createStore<TimelineEditorState>()((set) => ({
    selection: [],
    category: null,
    setSelection: (selection) => set({ selection }),
    setCategory: (category) => set({ category }),
    reset: () => set({ selection: [], category: null }),
  }));
}

export const timelineEditorStore = createTimelineEditorStore();
export const useTimelineEditor = selectorHook(timelineEditorStore);
