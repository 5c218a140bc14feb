import { describe, expect, it } from 'vitest';
import type { BoardElement } from '../../model/boardRecords';
import { newConnection, newNote } from '../../model/elementFactories';
import { noPersistence } from '../../model/workspaceFixtures';
import { createWorkspaceStore } from '../../model/workspaceStore';
import { createShellStore, type MinimapMode } from '../../ui/shellStore';
import { countBoardCards, isMinimapShown, minimapBottom, toggleMinimap } from './minimapVisibility';

describe('isMinimapShown', () => {
  it.each<[MinimapMode, number, boolean]>([
    ['auto', 9, false],
    ['auto', 10, true],
    ['auto', 0, false],
    ['on', 0, false],
    ['on', 1, true],
    ['off', 50, false],
  ])('(%s, %i) gives %s', (mode, count, expected) => {
    expect(isMinimapShown(mode, count)).toBe(expected);
  });
});

describe('minimapBottom', () => {
  it.each([
    [0, 44],
    [1, 96],
    [2, 148],
  ])('with %i toasts sits %i px up', (toasts, bottom) => {
    expect(minimapBottom(toasts)).toBe(bottom);
  });
});

function boardWithCards(cards: number) {
  const workspace = createWorkspaceStore(noPersistence);
  const shell = createShellStore(null);
  const caseId = workspace.getState().createCase('Sprawa');
  const boardId = workspace.getState().createBoard(caseId, 'Tablica');
  workspace.getState().openBoard(boardId);
  const notes: BoardElement[] = Array.from({ length: cards }, (_, i) => newNote({ x: i * 300, y: 0 }, 'caveat'));
  const threads = notes.length > 1 ? [newConnection(notes[0].id, notes[1].id)] : [];
  workspace.getState().changeBoard((board) => ({ ...board, elements: [...notes, ...threads] }));
  return { workspace, shell };
}

describe('toggleMinimap', () => {
  it('counts cards, not threads', () => {
    expect(countBoardCards(boardWithCards(3).workspace)).toBe(3);
    expect(countBoardCards(createWorkspaceStore(noPersistence))).toBe(0);
  });

  it.each<[number, MinimapMode, MinimapMode]>([
    [3, 'auto', 'on'],
    [12, 'auto', 'off'],
    [12, 'off', 'on'],
    [3, 'on', 'off'],
    [0, 'on', 'on'],
  ])('with %i cards turns %s into %s', (cards, before, after) => {
    const { workspace, shell } = boardWithCards(cards);
    shell.getState().setMinimap(before);
    toggleMinimap(shell, workspace);
    expect(shell.getState().minimap).toBe(after);
  });
});
