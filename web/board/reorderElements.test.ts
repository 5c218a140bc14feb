import { beforeEach, describe, expect, it } from 'vitest';
import type { BoardElement } from '../model/boardRecords';
import { newNote } from '../model/elementFactories';
import { getOwn } from '../model/recordHelpers';
import { workspaceStore } from '../model/workspaceStore';
import { reorderElements, type LayerOp } from './reorderElements';

// Three notes stacked on one spot (z 0, 1, 2) and one apart from them (z 3).
let ids: { low: string; mid: string; top: string; apart: string };

function zOrder(): string[] {
  const { boards, activeBoardId } = workspaceStore.getState();
  const elements = getOwn(boards, activeBoardId)?.elements ?? [];
  return [...elements].sort((a, b) => a.z - b.z).map((element) => element.id);
}

const toasts = () => workspaceStore.getState().toasts.map((toast) => [toast.kind, toast.text]);

beforeEach(() => {
  workspaceStore.setState({ cases: [], boards: {}, activeBoardId: null, selection: [], toasts: [] });
  const workspace = workspaceStore.getState();
  const boardId = workspace.createBoard(workspace.createCase('Sprawa'), 'Tablica');
  workspace.openBoard(boardId);
  const note = (x: number, z: number): BoardElement => ({ ...newNote({ x, y: 0 }, 'caveat'), z });
  const elements = [note(0, 0), note(20, 1), note(40, 2), note(2000, 3)];
  ids = { low: elements[0].id, mid: elements[1].id, top: elements[2].id, apart: elements[3].id };
  workspaceStore.getState().changeBoard((board) => ({ ...board, elements }), { record: false });
});

describe('reorderElements', () => {
  it.each<[string, LayerOp, keyof typeof ids, (keyof typeof ids)[]]>([
    ['up passes the nearest overlapping card only', 'up', 'low', ['mid', 'low', 'top', 'apart']],
    ['down passes the nearest overlapping card only', 'down', 'top', ['low', 'top', 'mid', 'apart']],
    ['front puts it above everything', 'front', 'low', ['mid', 'top', 'apart', 'low']],
    ['back puts it below everything', 'back', 'apart', ['apart', 'low', 'mid', 'top']],
  ])('%s, one undo step', (_name, op, moved, order) => {
    reorderElements([ids[moved]], op);
    expect(zOrder()).toEqual(order.map((name) => ids[name]));
    expect(toasts()).toEqual([]);
    workspaceStore.getState().undo();
    expect(zOrder()).toEqual([ids.low, ids.mid, ids.top, ids.apart]);
  });

  it.each<[LayerOp, keyof typeof ids, string]>([
    ['up', 'top', 'Nic na tym nie leży — jest już na wierzchu.'],
    ['down', 'low', 'Nic pod tym nie leży — jest już na spodzie.'],
    // A card that overlaps nothing has nothing to pass either way.
    ['up', 'apart', 'Nic na tym nie leży — jest już na wierzchu.'],
  ])('%s with nothing to pass on the %s card says so and adds no undo step', (op, moved, text) => {
    expect(workspaceStore.getState().canUndo()).toBe(false);
    reorderElements([ids[moved]], op);
    expect(toasts()).toEqual([['info', text]]);
    expect(zOrder()).toEqual([ids.low, ids.mid, ids.top, ids.apart]);
    expect(workspaceStore.getState().canUndo()).toBe(false);
  });

  it('front on the topmost card still adds an undo step', () => {
    reorderElements([ids.apart], 'front');
    expect(workspaceStore.getState().canUndo()).toBe(true);
    expect(toasts()).toEqual([]);
  });

  it('does nothing without ids or without an open board', () => {
    reorderElements([], 'front');
    expect(workspaceStore.getState().canUndo()).toBe(false);
    workspaceStore.setState({ activeBoardId: null });
    reorderElements([ids.low], 'front');
    expect(workspaceStore.getState().canUndo()).toBe(false);
  });
});
