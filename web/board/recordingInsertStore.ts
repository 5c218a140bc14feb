// The recording insert dialog: whether it is open and where its cards go.
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';
import type { Point } from '../model/boardRecords';

export interface RecordingInsertState {
  open: boolean;
  /** The board point the cards go to. */
  at?: Point;
}

const CLOSED: RecordingInsertState = Object.freeze({ open: false });

export const recordingInsertStore = createStore<RecordingInsertState>()(() => CLOSED);

export function useRecordingInsert<T>(selector: (state: RecordingInsertState) => T): T {
  return useStore(recordingInsertStore, selector);
}

export function openRecordingInsert(at?: Point): void {
  recordingInsertStore.setState(at ? { open: true, at } : { open: true }, true);
}

export function closeRecordingInsert(): void {
  recordingInsertStore.setState(CLOSED, true);
}
