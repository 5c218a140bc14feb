// Snapshot undo history: two stacks of opaque snapshots. Each user decides what
// a snapshot is; the board history stores whole board values, which share
// their unchanged element objects.

export const UNDO_LIMIT = 200;

export interface UndoHistory<T> {
  push(snapshot: T): void;
  undo(current: T): T | null;
  redo(current: T): T | null;
  peekUndo(): T | undefined;
  peekRedo(): T | undefined;
  canUndo(): boolean;
  canRedo(): boolean;
  /** Takes the newest undo snapshot away, redo untouched, when it is this very snapshot; false otherwise. */
  dropNewest(snapshot: T): boolean;
  clear(): void;
  mapAll(fn: (snapshot: T) => T): void;
}

export function createUndoHistory<T>(limit: number = UNDO_LIMIT): UndoHistory<T> {
  let undoStack: T[] = [];
  let redoStack: T[] = [];

  const pushUndo = (snapshot: T): void => {
    undoStack.push(snapshot);
    if (undoStack.length > limit) undoStack.splice(0, undoStack.length - limit);
  };

  return {
    push(snapshot) {
      pushUndo(snapshot);
      redoStack = [];
    },
    undo(current) {
      if (undoStack.length === 0) return null;
      const snapshot = undoStack.pop() as T;
      redoStack.push(current);
      return snapshot;
    },
    redo(current) {
      if (redoStack.length === 0) return null;
      const snapshot = redoStack.pop() as T;
      pushUndo(current);
      return snapshot;
    },
    peekUndo: () => undoStack[undoStack.length - 1],
    peekRedo: () => redoStack[redoStack.length - 1],
    canUndo: () => undoStack.length > 0,
    canRedo: () => redoStack.length > 0,
    dropNewest(snapshot) {
      if (undoStack.length === 0 || undoStack[undoStack.length - 1] !== snapshot) return false;
      undoStack.pop();
      return true;
    },
    clear() {
      undoStack = [];
      redoStack = [];
    },
    mapAll(fn) {
      undoStack = undoStack.map(fn);
      redoStack = redoStack.map(fn);
    },
  };
}
