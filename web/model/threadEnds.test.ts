import { describe, expect, it } from 'vitest';
import type { Board, BoardElement, ConnectionElement } from './boardRecords';
import { newConnection, newNote } from './elementFactories';
import { newBoard } from './recordFactories';
import { addConnection, areDistinctEnds, sameEnd, toEndRef, type ThreadEnd } from './threadEnds';

const note = (id: string, z: number): BoardElement => ({ ...newNote({ x: 0, y: 0 }, 'caveat'), id, z });
const joined = (from: string, to: string, extra: Partial<ConnectionElement> = {}): ConnectionElement => ({
  ...newConnection(from, to),
  id: `${from}-${to}`,
  z: 5,
  ...extra,
});
const board = (elements: BoardElement[]): Board => Object.freeze({ ...newBoard('c', 'B'), elements, updatedAt: 1 });

describe('thread ends', () => {
  it('turns an id into an end and compares ends with absent items equal', () => {
    expect(toEndRef('a')).toEqual({ id: 'a' });
    const end = { id: 'w', item: 'place:1' };
    expect(toEndRef(end)).toBe(end);
    expect(sameEnd({ id: 'a' }, { id: 'a', item: undefined })).toBe(true);
    expect(sameEnd({ id: 'a' }, { id: 'a', item: 's1' })).toBe(false);
  });

  it.each([
    [{ id: 'a' }, { id: 'b' }, true],
    [{ id: 'a' }, { id: 'a' }, false],
    [{ id: 'w', item: 's1' }, { id: 'w' }, false],
    [{ id: 'w', item: 's1' }, { id: 'w', item: 's1' }, false],
    [{ id: 'w', item: 'place:1' }, { id: 'w', item: 'place:2' }, true],
  ] as [ThreadEnd, ThreadEnd, boolean][])('%o and %o are distinct: %s', (a, b, distinct) => {
    expect(areDistinctEnds(a, b)).toBe(distinct);
  });
});

describe('addConnection', () => {
  const start = board([note('a', 0), note('b', 3), joined('b', 'c'), joined('w', 'w', { fromItem: 's1', toItem: 's2' })]);

  it.each([
    ['a card to itself', { id: 'a' }, { id: 'a' }],
    ['two cards already joined, the same way', { id: 'b' }, { id: 'c' }],
    ['two cards already joined, the other way', { id: 'c' }, { id: 'b' }],
    ['two items already joined inside one window, reversed', { id: 'w', item: 's2' }, { id: 'w', item: 's1' }],
    ['a window and an item inside it', { id: 'w' }, { id: 'w', item: 's1' }],
  ])('changes nothing for %s', (_label, from, to) => {
    expect(addConnection(start, from, to)).toBe(start);
  });

  it('adds a thread on top in the default colour, with no width unless given', () => {
    const next = addConnection(start, { id: 'a' }, { id: 'b' });
    const thread = next.elements.at(-1) as ConnectionElement;
    expect(thread).toMatchObject({ kind: 'connection', fromId: 'a', toId: 'b', color: '#c0392b', z: 6, label: '' });
    expect('width' in thread || 'fromItem' in thread || 'toItem' in thread).toBe(false);
    expect(next.elements.slice(0, 4)).toEqual(start.elements);
  });

  it('joins two different places inside one map window, carrying both items, colour and width', () => {
    const next = addConnection(start, { id: 'w', item: 'place:1' }, { id: 'w', item: 'place:2' }, '#123456', 4);
    expect(next.elements.at(-1)).toMatchObject({
      fromId: 'w',
      fromItem: 'place:1',
      toId: 'w',
      toItem: 'place:2',
      color: '#123456',
      width: 4,
    });
  });
});
