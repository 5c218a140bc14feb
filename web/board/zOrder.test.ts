import { describe, expect, it } from 'vitest';
import type { Board, BoardElement } from '../model/boardRecords';
import { newConnection, newNote } from '../model/elementFactories';
import { newBoard } from '../model/recordFactories';
import { bringToFront, moveLayer, sendToBack } from './zOrder';

const note = (id: string, z: number, x = 0, y = 0): BoardElement => ({ ...newNote({ x, y }, 'caveat'), id, z });
const board = (elements: BoardElement[]): Board => Object.freeze({ ...newBoard('c', 'B'), elements, updatedAt: 1 });
const zs = (result: Board) => Object.fromEntries(result.elements.map((element) => [element.id, element.z]));

describe('stacking order', () => {
  it('sends two cards to the back below the lowest z: 0 gives −2 and −1, in their order', () => {
    const start = board([note('a', 0), note('b', 3), note('c', 1), note('d', 2)]);
    expect(zs(sendToBack(start, ['d', 'b']))).toEqual({ a: 0, b: -1, c: 1, d: -2 });
  });

  it('brings the chosen elements, threads too, above the top in their order', () => {
    const thread = { ...newConnection('a', 'b'), id: 't', z: 9 };
    const start = board([note('a', 4), note('b', 1), note('c', 7), thread]);
    expect(zs(bringToFront(start, ['b', 'a', 't']))).toEqual({ a: 11, b: 10, c: 7, t: 12 });
  });

  it('keeps the unchanged elements as the same objects', () => {
    const start = board([note('a', 0), note('b', 1)]);
    const next = bringToFront(start, ['a']);
    expect(next.elements[1]).toBe(start.elements[1]);
  });

  // Cards are 220 × 160; x = 0 overlaps x = 100, x = 1000 overlaps nothing.
  it.each([
    ['a card that overlaps nothing stays', [note('lone', 0, 1000), note('x', 1), note('y', 2, 100)], ['lone'], 1, null],
    [
      'a card under two overlapping cards goes above the first only',
      [note('a', 0), note('b', 1, 100), note('c', 2, 50)],
      ['a'],
      1,
      { a: 1, b: 0, c: 2 },
    ],
    [
      'a card skips cards that do not overlap it on its way up',
      [note('a', 0), note('far', 1, 1000), note('b', 2, 100)],
      ['a'],
      1,
      { far: 0, b: 1, a: 2 },
    ],
    [
      'a card goes down below the first overlapping card under it',
      [note('b', 0, 100), note('far', 1, 1000), note('c', 2, 50), note('a', 3)],
      ['a'],
      -1,
      { b: 0, far: 1, a: 2, c: 3 },
    ],
    ['the bottom card cannot go down', [note('a', 0), note('b', 1, 100)], ['a'], -1, null],
    [
      'two chosen cards move as one block, equal z ordered by the list',
      [note('a', 5), note('b', 5, 100), note('c', 5, 2000), note('d', 6, 50)],
      ['a', 'b'],
      1,
      { c: 0, d: 1, a: 2, b: 3 },
    ],
  ] as const)('moves one layer: %s', (_label, elements, ids, direction, expected) => {
    const start = board([...elements]);
    const next = moveLayer(start, ids, direction);
    if (expected === null) expect(next).toBe(start);
    else expect(zs(next)).toEqual(expected);
  });

  it('leaves threads out of the layer order and keeps their z', () => {
    const thread = { ...newConnection('a', 'b'), id: 't', z: 40 };
    const next = moveLayer(board([note('a', 0), note('b', 1, 100), thread]), ['a', 't'], 1);
    expect(zs(next)).toEqual({ a: 1, b: 0, t: 40 });
  });
});
