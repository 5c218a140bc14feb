import { describe, expect, it, vi } from 'vitest';
import type { Board, BoardElement, ConnectionElement } from './boardRecords';
import { newConnection, newNote, newPersonCard } from './elementFactories';
import { newBoard } from './recordFactories';
import { appendElements, copyElements, deleteElements, duplicateElements, maxZ, patchElement, withElements } from './boardOps';

const note = (id: string, z: number, x = 0): BoardElement => ({ ...newNote({ x, y: 0 }, 'courier-prime'), id, z });
const thread = (id: string, fromId: string, toId: string, z = 0): ConnectionElement => ({
  ...newConnection(fromId, toId),
  id,
  z,
  fromItem: 'shape-1',
});
const board = (elements: BoardElement[]): Board => Object.freeze({ ...newBoard('c', 'B'), elements: Object.freeze(elements) as BoardElement[], updatedAt: 1 });

describe('element operations', () => {
  it('withElements replaces the list and sets updatedAt, keeping every other field', () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(5000);
    const original = { ...board([]), unknownField: 'kept' } as Board;
    const next = withElements(original, [note('a', 0)]);
    expect(next).toMatchObject({ updatedAt: 5000, unknownField: 'kept', name: 'B' });
    expect(original.elements).toEqual([]);
    vi.useRealTimers();
  });

  it.each([
    ['an empty board', [], 0],
    ['elements all below 0', [note('a', -3), note('b', -1)], 0],
    ['mixed', [note('a', -3), note('b', 7), thread('t', 'a', 'b', 9)], 9],
  ])('maxZ of %s is %d', (_name, elements, expected) => {
    expect(maxZ(board(elements))).toBe(expected);
  });

  it('appends on top in the given order, also above negative z', () => {
    const next = appendElements(board([note('a', -2), note('b', -1)]), [note('x', 40), note('y', 0)]);
    expect(next.elements.map((element) => [element.id, element.z])).toEqual([
      ['a', -2],
      ['b', -1],
      ['x', 1],
      ['y', 2],
    ]);
  });

  it('deletes elements with every thread attached and keeps other objects', () => {
    const a = note('a', 0);
    const b = note('b', 1);
    const c = note('c', 2);
    const ab = thread('ab', 'a', 'b');
    const bc = thread('bc', 'b', 'c');
    const ca = thread('ca', 'c', 'a');
    const next = deleteElements(board([a, b, c, ab, bc, ca]), ['a']);
    expect(next.elements).toEqual([b, c, bc]);
    expect(next.elements[0]).toBe(b);
  });

  it('duplicates two joined cards with their thread but not a thread to an unselected card', () => {
    const a = note('a', 3, 100);
    const p: BoardElement = { ...newPersonCard({ x: 10, y: 10 }, 'person-1'), id: 'p', z: 1 };
    const c = note('c', 5);
    const ap = thread('ap', 'a', 'p', 6);
    const pc = thread('pc', 'p', 'c', 7);
    const original = board([a, p, c, ap, pc]);
    const { board: next, newIds } = duplicateElements(original, ['a', 'p', 'ap']);
    expect(next.elements.slice(0, 5)).toEqual(original.elements);
    const copies = next.elements.slice(5);
    expect(copies).toHaveLength(3);
    const [copyP, copyA, copyThread] = copies as [BoardElement, BoardElement, ConnectionElement];
    // Copies in z order (p below a), then the thread; all above the old top (z 7).
    expect(newIds).toEqual([copyP.id, copyA.id]);
    expect(copyP).toMatchObject({ kind: 'person', personId: 'person-1', x: 30, y: 30, z: 8 });
    expect(copyA).toMatchObject({ kind: 'note', x: 120, y: 20, z: 9 });
    expect(copyThread).toMatchObject({ kind: 'connection', fromId: copyA.id, toId: copyP.id, fromItem: 'shape-1', z: 10 });
    expect(new Set([copyP.id, copyA.id, copyThread.id, 'a', 'p', 'ap']).size).toBe(6);
  });

  it('copyElements keeps z and other fields and honours the offset', () => {
    const { copies, newIds } = copyElements([note('a', 4, 1)], ['a', 'missing'], 5);
    expect(copies).toHaveLength(1);
    expect(copies[0]).toMatchObject({ x: 6, y: 5, z: 4, kind: 'note' });
    expect(newIds).toEqual([copies[0].id]);
  });

  it('copies nothing when only threads or unknown ids are chosen', () => {
    const elements = [note('a', 0), note('b', 1), thread('ab', 'a', 'b')];
    expect(copyElements(elements, ['ab', 'zzz'])).toEqual({ copies: [], newIds: [] });
  });

  it('patches one element, ignoring an id or kind among the changes, and keeps the others', () => {
    const a = note('a', 0);
    const b = note('b', 1);
    const next = patchElement(board([a, b]), 'a', { x: 50, id: 'hijack', kind: 'photo', text: 'nowy' });
    expect(next.elements[0]).toMatchObject({ id: 'a', kind: 'note', x: 50, text: 'nowy' });
    expect(next.elements[1]).toBe(b);
  });

  it('removes a field whose change is undefined', () => {
    const a = { ...note('a', 0), fontScale: 1.5, textFont: 'caveat' } as BoardElement;
    const next = patchElement(board([a]), 'a', { fontScale: undefined, x: 5 });
    expect(Object.keys(next.elements[0])).not.toContain('fontScale');
    expect(next.elements[0]).toMatchObject({ x: 5, textFont: 'caveat' });
  });

  it('changes only updatedAt when the id names nothing', () => {
    const start = board([note('a', 0)]);
    const next = patchElement(start, 'missing', { x: 1 });
    expect(next).not.toBe(start);
    expect(next.elements).toEqual(start.elements);
    expect(next.updatedAt).not.toBe(1);
  });
});

