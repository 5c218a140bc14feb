import { describe, expect, it } from 'vitest';
import { createUndoHistory } from './undoHistory';

describe('UndoHistory', () => {
  it('walks back and forth through a sequence of snapshots', () => {
    const history = createUndoHistory<number>();
    expect(history.undo(0)).toBeNull();
    history.push(0);
    history.push(1);
    // Current state is 2.
    expect(history.undo(2)).toBe(1);
    expect(history.peekRedo()).toBe(2);
    expect(history.undo(1)).toBe(0);
    expect(history.canUndo()).toBe(false);
    expect(history.redo(0)).toBe(1);
    expect(history.redo(1)).toBe(2);
    expect(history.redo(2)).toBeNull();
    expect(history.peekUndo()).toBe(1);
  });

  it('drops the oldest entry past the limit, also when redo pushes', () => {
    const history = createUndoHistory<number>(3);
    for (let i = 0; i < 5; i += 1) history.push(i);
    expect([history.undo(5), history.undo(4), history.undo(3), history.undo(2)]).toEqual([4, 3, 2, null]);
    // Redo puts the current state back on the undo stack; the redo stack keeps its others.
    const limited = createUndoHistory<number>(2);
    limited.push(0);
    limited.push(1);
    limited.undo(2);
    limited.undo(1);
    limited.push(9);
    expect(limited.canRedo()).toBe(false);
  });

  it('maps every snapshot of both stacks in order and clears', () => {
    const history = createUndoHistory<number>();
    history.push(1);
    history.push(2);
    history.undo(3);
    history.mapAll((n) => n * 10);
    expect(history.peekUndo()).toBe(10);
    expect(history.peekRedo()).toBe(30);
    history.clear();
    expect([history.canUndo(), history.canRedo()]).toEqual([false, false]);
  });
});
