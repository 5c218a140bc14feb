// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from 'vitest';
import type { MapWindowElement } from '../../model/boardRecords';
import { newMapWindow, newNote } from '../../model/elementFactories';
import { getOwn } from '../../model/recordHelpers';
import { workspaceStore } from '../../model/workspaceStore';
import { startWindowMove } from './startWindowMove';

let win: MapWindowElement;
let boardId: string;

function stored(id: string) {
  const { boards, activeBoardId } = workspaceStore.getState();
  return getOwn(boards, activeBoardId)?.elements.find((el) => el.id === id);
}

function press(button = 0) {
  let prevented = false;
  let stopped = false;
  const event = {
    button,
    clientX: 200,
    clientY: 100,
    preventDefault: () => {
      prevented = true;
    },
    stopPropagation: () => {
      stopped = true;
    },
  };
  startWindowMove(win, 2, event);
  return { prevented: () => prevented, stopped: () => stopped };
}

const move = (clientX: number, clientY: number) => window.dispatchEvent(new MouseEvent('mousemove', { clientX, clientY }));
const release = () => window.dispatchEvent(new MouseEvent('mouseup'));

beforeEach(() => {
  workspaceStore.setState({ cases: [], boards: {}, activeBoardId: null, selection: [], toasts: [] });
  const workspace = workspaceStore.getState();
  boardId = workspace.createBoard(workspace.createCase('Sprawa'), 'Tablica');
  workspace.openBoard(boardId);
  win = { ...newMapWindow({ x: 100, y: 40 }, 'mapa', { center: { x: 0, y: 0 }, zoom: 1 }), z: 0 };
  const note = { ...newNote({ x: 600, y: 0 }, 'caveat'), z: 1 };
  workspaceStore.getState().changeBoard((board) => ({ ...board, elements: [win, note] }), { record: false });
});

describe('startWindowMove', () => {
  it('moves the window by the travel divided by the scale, as one undo step', () => {
    const { prevented, stopped } = press();
    expect([prevented(), stopped()]).toEqual([true, true]);
    move(220, 100);
    move(260, 90);
    move(300, 100);
    release();
    expect(stored(win.id)).toMatchObject({ x: 150, y: 40, width: win.width, height: win.height, view: win.view });
    // Moves after the release change nothing.
    move(500, 500);
    expect(stored(win.id)).toMatchObject({ x: 150, y: 40 });
    workspaceStore.getState().undo();
    expect(stored(win.id)).toMatchObject({ x: 100, y: 40 });
    expect(workspaceStore.getState().canUndo()).toBe(false);
  });

  it('records nothing for a press without movement', () => {
    const before = getOwn(workspaceStore.getState().boards, boardId);
    press();
    move(200, 100);
    release();
    expect(getOwn(workspaceStore.getState().boards, boardId)).toBe(before);
    expect(workspaceStore.getState().canUndo()).toBe(false);
  });

  it('ignores a press with another button', () => {
    const { prevented } = press(2);
    move(400, 300);
    release();
    expect(prevented()).toBe(false);
    expect(stored(win.id)).toMatchObject({ x: 100, y: 40 });
    expect(workspaceStore.getState().canUndo()).toBe(false);
  });
});
