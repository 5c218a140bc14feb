import { describe, expect, it } from 'vitest';
import type { Board } from './boardRecords';
import { newBoard } from './recordFactories';
import {
  boardPath,
  caseBoard,
  caseMap,
  childBoards,
  descendantBoardIds,
  repairBoardParents,
  shownChildBoards,
  shownParentIds,
} from './boardTree';

const board = (id: string, parentBoardId: string | null | undefined, createdAt = 0, caseId = 'c'): Board => {
  const record = { ...newBoard(caseId, id), id, createdAt } as Partial<Board>;
  if (parentBoardId === undefined) delete record.parentBoardId;
  else record.parentBoardId = parentBoardId;
  return record as Board;
};
const byId = (boards: Board[]) => Object.fromEntries(boards.map((entry) => [entry.id, entry]));

describe('board tree', () => {
  const boards = [
    board('root', null, 1),
    board('legacy', undefined, 0),
    board('b', 'root', 30),
    board('a', 'root', 20),
    board('a1', 'a', 5),
    board('a1x', 'a1', 6),
    board('foreign', 'root', 1, 'other'),
  ];

  it('lists the children of a case oldest first, a missing parent counting as top level', () => {
    expect(childBoards(boards, 'root', 'c').map((entry) => entry.id)).toEqual(['a', 'b']);
    expect(childBoards(boards, null, 'c').map((entry) => entry.id)).toEqual(['legacy', 'root']);
    expect(childBoards(boards, 'root', 'other').map((entry) => entry.id)).toEqual(['foreign']);
  });

  it('lists descendants breadth first, in the tree as shown: a board of another case is its own case\'s root', () => {
    expect(descendantBoardIds(boards, 'root')).toEqual(['b', 'a', 'a1', 'a1x']);
    expect(descendantBoardIds(boards, 'a1x')).toEqual([]);
  });

  it('shows the boards of a stored cycle as roots, a board hanging from the cycle below its parent', () => {
    const cyclic = [board('x', 'y'), board('y', 'x'), board('z', 'y')];
    expect(descendantBoardIds(cyclic, 'x')).toEqual([]);
    expect(descendantBoardIds(cyclic, 'y')).toEqual(['z']);
    expect(Object.fromEntries(shownParentIds(cyclic))).toEqual({ x: null, y: null, z: 'y' });
    const loop = [board('t', 'u'), board('u', 'v'), board('v', 't'), board('leaf', 'u'), board('s', 's')];
    expect(Object.fromEntries(shownParentIds(loop))).toEqual({ t: null, u: null, v: null, leaf: 'u', s: null });
    // Nothing is written: the stored parents stay.
    expect(cyclic.map((entry) => entry.parentBoardId)).toEqual(['y', 'x', 'y']);
  });

  it('lists the shown children of each board and each case root, oldest first', () => {
    const all = byId([...boards, board('orphan', 'gone', 2), board('under', 'orphan', 3)]);
    const ids = (parent: string | null, caseId = 'c') => shownChildBoards(all, parent, caseId).map((entry) => entry.id);
    expect(ids(null)).toEqual(['legacy', 'root', 'orphan']);
    expect(ids('orphan')).toEqual(['under']);
    expect(ids('root')).toEqual(['a', 'b']);
    expect(ids(null, 'other')).toEqual(['foreign']);
  });

  it('gives the path root first and stops at a missing parent or a cycle', () => {
    expect(boardPath(byId(boards), 'a1x').map((entry) => entry.id)).toEqual(['root', 'a', 'a1', 'a1x']);
    expect(boardPath(byId([board('orphan', 'gone')]), 'orphan').map((entry) => entry.id)).toEqual(['orphan']);
    expect(boardPath(byId([board('x', 'y'), board('y', 'x')]), 'x').map((entry) => entry.id)).toEqual(['x']);
    expect(boardPath(byId(boards), 'nothing')).toEqual([]);
    expect(boardPath(byId(boards), 'constructor')).toEqual([]);
  });
});

describe('documents of a case', () => {
  const boards = byId([board('mine', null), board('theirs', null, 0, 'other')]);

  it('finds a board or map only in the given case and never through inherited keys', () => {
    expect(caseBoard(boards, 'mine', 'c')?.id).toBe('mine');
    expect(caseBoard(boards, 'theirs', 'c')).toBeUndefined();
    expect(caseBoard(boards, 'constructor', 'c')).toBeUndefined();
    expect(caseBoard(boards, null, 'c')).toBeUndefined();
    const maps = { m: { id: 'm', caseId: 'c' } } as never;
    expect(caseMap(maps, 'm', 'c')).toEqual({ id: 'm', caseId: 'c' });
    expect(caseMap(maps, 'm', 'other')).toBeUndefined();
  });
});

describe('repairing board parents', () => {
  it.each([
    ['keeps a valid tree as the very same boards', [board('r', null), board('a', 'r'), board('b', 'a')], { r: null, a: 'r', b: 'a' }],
    ['clears a missing parent', [board('a', 'gone')], { a: null }],
    ['clears a parent in another case', [board('r', null, 0, 'other'), board('a', 'r')], { r: null, a: null }],
    ['breaks two boards naming each other at the board that closes the loop', [board('x', 'y'), board('y', 'x')], { x: 'y', y: null }],
    ['breaks a board naming itself', [board('s', 's')], { s: null }],
    [
      'breaks a longer loop once and keeps a branch hanging from it',
      [board('t', 'u'), board('u', 'v'), board('v', 't'), board('leaf', 'u')],
      { t: 'u', u: 'v', v: null, leaf: 'u' },
    ],
  ])('%s', (_label, boards, parents) => {
    const repaired = repairBoardParents(boards);
    expect(Object.fromEntries(repaired.map((entry) => [entry.id, entry.parentBoardId]))).toEqual(parents);
    repaired.forEach((entry, index) => {
      if (entry.parentBoardId === boards[index].parentBoardId) expect(entry).toBe(boards[index]);
    });
  });

  it('writes null, never leaves the parent absent', () => {
    const [repaired] = repairBoardParents([board('legacy', undefined)]);
    expect(repaired).toHaveProperty('parentBoardId', null);
  });
});
