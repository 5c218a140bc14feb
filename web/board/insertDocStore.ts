// The map or timeline insert dialog: which kind is being inserted and where.
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';
import type { Point } from '../model/boardRecords';

export type InsertDocKind = 'map' | 'timeline';

export interface InsertDocState {
  kind: InsertDocKind | null;
  /** The board point the window is to be centred on. */
  at?: Point;
}

const CLOSED: InsertDocState = Object.freeze({ kind: null });

export const insertDocStore = createStore<InsertDocState>()(() => CLOSED);

export function useInsertDoc<T>(selector: (state: InsertDocState) => T): T {
  return useStore(insertDocStore, selector);
}

export function openInsertDoc(kind: InsertDocKind, at?: Point): void {
  insertDocStore.setState(at ? { kind, at } : { kind }, true);
}

export function closeInsertDoc(): void {
  insertDocStore.setState(CLOSED, true);
}
