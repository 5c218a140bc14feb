import { describe, expect, it } from 'vitest';
import type { BoardTreeFields } from './boardTree';
import type { Board } from './boardRecords';
import { newBoard } from './recordFactories';
import { adjacentBoard, boardsInTreeOrder, flattenBoardTree } from './boardOrder';

/** Boards by name: [name, parent name or null, createdAt, case]. */
function boardsOf(rows: [string, string | null, number, string?][]): Record<string, Board> {
  const boards: Record<string, Board> = {};
  for (const [name, parent, createdAt, caseId = 'c1'] of rows) {
    boards[name] = { ...newBoard(caseId, name, parent), id: name, createdAt };
  }
  return boards;
}

const names = (list: Board[]) => list.map((board) => board.name);

describe('tree order', () => {
  const boards = boardsOf([
    ['R2', null, 5],
    ['C1', 'R1', 4],
    ['R1', null, 1],
    ['C2', 'R1', 2],
    ['G', 'C2', 6],
    ['Other', null, 0, 'c2'],
  ]);

  it('lists roots oldest first, each followed by its sub-boards, with their depths', () => {
    expect(flattenBoardTree(boards, 'c1').map(({ board, depth }) => [board.name, depth])).toEqual([
      ['R1', 0],
      ['C2', 1],
      ['G', 2],
      ['C1', 1],
      ['R2', 0],
    ]);
    expect(names(boardsInTreeOrder(boards, 'c1'))).toEqual(['R1', 'C2', 'G', 'C1', 'R2']);
  });

  it('lists a board whose parent chain never reaches a root at the root, its sub-boards below it', () => {
    // Unreachable boards were left out before: a board the user could open only through the palette.
    const damaged = {
      ...boards,
      ...boardsOf([
        ['Loop1', 'Loop2', 3],
        ['Loop2', 'Loop1', 4],
        ['Self', 'Self', 7],
        ['Orphan', 'missing', 8],
        ['UnderOrphan', 'Orphan', 9],
        ['Elsewhere', 'Other', 10],
      ]),
    };
    expect(flattenBoardTree(damaged, 'c1').map(({ board, depth }) => `${board.name}@${depth}`)).toEqual([
      'R1@0',
      'C2@1',
      'G@2',
      'C1@1',
      'Loop1@0',
      'Loop2@0',
      'R2@0',
      'Self@0',
      'Orphan@0',
      'UnderOrphan@1',
      'Elsewhere@0',
    ]);
    // The stored parents stay as they were.
    expect(damaged.Loop1.parentBoardId).toBe('Loop2');
    expect(damaged.Orphan.parentBoardId).toBe('missing');
    const legacy = { ...boards, Legacy: { ...boards.R2, id: 'Legacy', name: 'Legacy', createdAt: 9, parentBoardId: undefined } };
    expect(names(boardsInTreeOrder(legacy as unknown as Record<string, Board>, 'c1')).at(-1)).toBe('Legacy');
  });

  it('a long chain of sub-boards is walked whole', () => {
    // Only the tree fields: deep enough that a recursive walk would exhaust the call stack.
    const chain: Record<string, BoardTreeFields> = {};
    for (let i = 0; i < 20000; i += 1) {
      chain[`b${i}`] = { id: `b${i}`, caseId: 'c1', parentBoardId: i === 0 ? null : `b${i - 1}`, createdAt: i };
    }
    const entries = flattenBoardTree(chain, 'c1');
    expect(entries).toHaveLength(20000);
    expect(entries.at(-1)).toMatchObject({ depth: 19999 });
  });

  it.each([
    ['R1', 1, 'C2'],
    ['C1', 1, 'R2'],
    ['R2', 1, null],
    ['R1', -1, null],
    ['G', -1, 'C2'],
    ['missing', 1, null],
  ] as const)('adjacentBoard(%s, %i) is %s', (from, step, expected) => {
    expect(adjacentBoard(boards, from, step)?.name ?? null).toBe(expected);
  });
});
