import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { MapWindowElement } from '../model/boardRecords';
import { viewportCenter } from '../model/stageSize';
import { getOwn } from '../model/recordHelpers';
import { workspaceStore } from '../model/workspaceStore';
import { setTheme } from '../ui/theme';
import { mapPxToWorld } from '../maps/mapProjection';
import { MAIN, mapWindowBoard, type MapWindowBoard } from './mapWindowFixtures';
import { addMapWindow, visibleBoardCentre } from './mapWindowInsert';

let board: MapWindowBoard;

beforeEach(() => {
  setTheme('pd');
  board = mapWindowBoard();
});

afterEach(() => board.stop());

const last = () => board.elements().at(-1) as MapWindowElement;

describe('addMapWindow', () => {
  it('puts the whole map as a 480 × 360 window centred on the point, selected, as one undo step', () => {
    workspaceStore.getState().setTool('note');
    expect(addMapWindow('own', null, { x: 1000, y: 600 })).toBe(true);
    expect(last()).toMatchObject({ kind: 'mapWindow', mapId: 'own', x: 760, y: 420, width: 480, height: 360 });
    expect(workspaceStore.getState()).toMatchObject({ selection: [last().id], tool: 'select' });
    expect(board.undoSteps()).toBe(1);
    expect(board.elements()).toHaveLength(0);
  });

  it('puts a fragment as a snippet window', () => {
    const snippet = { a: mapPxToWorld(MAIN, { x: 0, y: 0 }), b: mapPxToWorld(MAIN, { x: 2000, y: 1000 }) };
    expect(addMapWindow('own', snippet, { x: 0, y: 0 })).toBe(true);
    expect(last()).toMatchObject({ width: 500, height: 284, x: -250, y: -142 });
  });

  it('without a point goes to the visible centre, which is the stage centre without a canvas', () => {
    const viewport = getOwn(workspaceStore.getState().boards, board.boardId)!.viewport;
    expect(visibleBoardCentre()).toEqual(viewportCenter(viewport));
    expect(addMapWindow('cayo')).toBe(true);
    const centre = viewportCenter(viewport);
    expect(last().x + last().width / 2).toBeCloseTo(centre.x, 6);
    expect(last().y + last().height / 2).toBeCloseTo(centre.y, 6);
  });

  it.each([
    ['a map of another case', 'foreign'],
    ['a map that is gone', 'gone'],
  ])('refuses %s and changes nothing', (_name, mapId) => {
    workspaceStore.getState().setSelection([]);
    expect(addMapWindow(mapId, null, { x: 0, y: 0 })).toBe(false);
    expect(board.elements()).toHaveLength(0);
    expect(workspaceStore.getState().canUndo()).toBe(false);
    expect(workspaceStore.getState().selection).toEqual([]);
  });

  it('refuses without an active board', () => {
    workspaceStore.setState({ activeBoardId: null });
    expect(addMapWindow('own', null, { x: 0, y: 0 })).toBe(false);
    expect(visibleBoardCentre()).toBeNull();
  });
});
