import { beforeEach, describe, expect, it } from 'vitest';
import { newConnection, newNote } from '../model/elementFactories';
import { noPersistence } from '../model/workspaceFixtures';
import { createWorkspaceStore, type WorkspaceStore } from '../model/workspaceStore';
import { fitInsets, fitViewToBounds, fitAllElements } from './boardFit';
import { setStageSize } from '../model/stageSize';
import { setTheme } from '../ui/theme';

describe('fitting a board view', () => {
  it.each([
    ['a single 200 × 100 card at scale 1, not 5', { x: 0, y: 0, width: 200, height: 100 }, 1],
    ['content 24 000 units wide at scale 0.1', { x: 0, y: 0, width: 24000, height: 100 }, 0.1],
    ['content that needs 0.5', { x: 0, y: 0, width: 2160, height: 100 }, 0.5],
  ])('fits %s', (_label, bounds, scale) => {
    const view = fitViewToBounds(bounds, { width: 1200, height: 800 });
    expect(view.scale).toBeCloseTo(scale, 12);
    // The bounds' centre lies at the stage's centre.
    expect(view.x + (bounds.x + bounds.width / 2) * view.scale).toBeCloseTo(600, 9);
    expect(view.y + (bounds.y + bounds.height / 2) * view.scale).toBeCloseTo(400, 9);
  });

  it('centres inside the insets and treats a zero-sized box as 1 × 1', () => {
    const view = fitViewToBounds({ x: 10, y: 10, width: 0, height: 0 }, { width: 1200, height: 800 }, 60, {
      left: 64,
      top: 0,
      right: 280,
      bottom: 152,
    });
    expect(view).toEqual({ scale: 1, x: 64 + 428 - 10, y: 324 - 10 });
  });

  it('raises the bottom inset clear of a visible minimap', () => {
    expect(fitInsets(true).bottom).toBe(152);
    expect(fitInsets(false).bottom).toBe(0);
  });
});

describe('fitAllElements', () => {
  let workspace: WorkspaceStore;
  let boardId: string;
  beforeEach(() => {
    setTheme('pd');
    setStageSize(1200, 800);
    workspace = createWorkspaceStore(noPersistence);
    boardId = workspace.getState().createBoard(workspace.getState().createCase('Sprawa'), 'Tablica');
    workspace.getState().openBoard(boardId);
  });

  it('resets an empty board to scale 1 at the origin, threads not counting as cards', () => {
    workspace.getState().setViewport({ x: 40, y: 50, scale: 3 });
    workspace.getState().changeBoard((board) => ({ ...board, elements: [newConnection('a', 'b')] }), { record: false });
    fitAllElements(workspace);
    expect(workspace.getState().boards[boardId].viewport).toEqual({ x: 0, y: 0, scale: 1 });
  });

  it('fits every card of the board into the view inside the insets', () => {
    const cards = [
      { ...newNote({ x: 0, y: 0 }, 'caveat'), id: 'a', z: 0 },
      { ...newNote({ x: 3000, y: 1000 }, 'caveat'), id: 'b', z: 1 },
    ];
    workspace.getState().changeBoard((board) => ({ ...board, elements: cards }), { record: false });
    fitAllElements(workspace);
    const { viewport } = workspace.getState().boards[boardId];
    const insets = fitInsets();
    const available = 1200 - insets.left - insets.right - 120;
    expect(viewport.scale).toBeCloseTo(available / 3220, 9);
  });
});
