import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { Board, BoardElement, ConnectionElement } from './boardRecords';
import { createActiveDocumentStore, type DocumentRouteSource } from './activeDocumentStore';
import type { DocumentCommands, DocumentRoute, RoutedKind } from './documentRoutes';
import { registerLinkRemover } from './documentRoutes';
import { newConnection, newNote } from './elementFactories';
import { newBoard, newCase } from './recordFactories';
import type { LinkEndpoint } from './registryRecords';
import { createWorkspaceStore, type WorkspaceStore } from './workspaceStore';
import { noPersistence } from './workspaceFixtures';

/** A stand-in for the maps store: a set of maps by case, each with shape ids and a selection. */
function fakeMaps() {
  let maps: Record<string, { caseId: string; shapes: string[]; selection: string[] }> = {};
  const listeners = new Set<(previousCaseOf: (id: string) => string | null) => void>();
  const resetEditor = vi.fn();
  const setTool = vi.fn(() => true);
  const commands = (id: string): DocumentCommands => ({
    undo: vi.fn(),
    redo: vi.fn(),
    canUndo: () => true,
    canRedo: () => false,
    itemRefs: () => maps[id].shapes.map((itemId) => ({ type: 'mapShape', docId: id, itemId })),
    deleteSelection: () => {
      const map = maps[id];
      if (map.selection.length === 0) return false;
      maps = { ...maps, [id]: { ...map, shapes: map.shapes.filter((s) => !map.selection.includes(s)), selection: [] } };
      return true;
    },
    duplicateSelection: () => false,
    selectAll: () => true,
    escape: () => true,
    selectedRef: () => null,
    setTool,
  });
  const route: DocumentRoute = {
    exists: (id) => Object.prototype.hasOwnProperty.call(maps, id),
    resetEditor,
    commands,
    subscribe: (listener) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
  return {
    route,
    resetEditor,
    setTool,
    add(id: string, caseId: string, shapes: string[] = [], selection: string[] = []) {
      maps = { ...maps, [id]: { caseId, shapes, selection } };
    },
    remove(id: string) {
      const previous = maps;
      const { [id]: _gone, ...rest } = maps;
      maps = rest;
      for (const listener of listeners) listener((mapId) => previous[mapId]?.caseId ?? null);
    },
  };
}

function routeSource(routes: Partial<Record<RoutedKind, DocumentRoute>>): DocumentRouteSource {
  return { get: (kind) => routes[kind], onChange: () => () => {} };
}

const note = (id: string): BoardElement => ({ ...newNote({ x: 0, y: 0 }, 'courier-prime'), id });
const thread = (id: string, from: string, to: string): ConnectionElement => ({ ...newConnection(from, to), id });

let workspace: WorkspaceStore;
let maps: ReturnType<typeof fakeMaps>;
let removedLinks: LinkEndpoint[][];

beforeEach(() => {
  workspace = createWorkspaceStore(noPersistence);
  const boards: Record<string, Board> = {
    b1: { ...newBoard('c1', 'Pierwsza'), id: 'b1', elements: [note('n1'), note('n2'), note('n3'), thread('t12', 'n1', 'n2'), thread('t23', 'n2', 'n3')] },
    b2: { ...newBoard('c1', 'Druga'), id: 'b2' },
  };
  workspace.setState({ cases: [{ ...newCase('Sprawa'), id: 'c1' }], boards, ready: true });
  maps = fakeMaps();
  maps.add('m1', 'c1', ['s1', 's2'], ['s1']);
  removedLinks = [];
  registerLinkRemover((refs) => removedLinks.push(refs));
});

const make = () => createActiveDocumentStore(workspace, routeSource({ map: maps.route }));

describe('active document', () => {
  it('follows the workspace store and starts from its open board', () => {
    workspace.getState().openBoard('b1');
    const store = make();
    expect(store.getState().doc).toEqual({ kind: 'board', id: 'b1' });
    workspace.getState().openBoard('b2');
    expect(store.getState().doc).toEqual({ kind: 'board', id: 'b2' });
    workspace.setState({ activeBoardId: null });
    expect(store.getState().doc).toBeNull();
  });

  it('opens a map, clearing the board, and resets the editor only for another map', () => {
    const store = make();
    workspace.getState().openBoard('b1');
    workspace.getState().setSelection(['n1']);
    workspace.getState().setTool('note');
    store.getState().openMap('m1');
    expect(store.getState().doc).toEqual({ kind: 'map', id: 'm1' });
    expect(workspace.getState()).toMatchObject({ activeBoardId: null, selection: [], tool: 'select', editingId: null });
    expect(maps.resetEditor).toHaveBeenCalledTimes(1);
    store.getState().openMap('m1');
    expect(maps.resetEditor).toHaveBeenCalledTimes(1);
    store.getState().openMap('missing');
    expect(store.getState().doc).toEqual({ kind: 'map', id: 'm1' });
  });

  it('returns to the last board of the case when the open map disappears', () => {
    const store = make();
    workspace.getState().openBoard('b2');
    workspace.getState().openBoard('b1');
    store.getState().openMap('m1');
    maps.remove('m1');
    expect(store.getState().doc).toEqual({ kind: 'board', id: 'b1' });
    expect(workspace.getState().activeBoardId).toBe('b1');
  });

  it('leaves nothing open when no board of that case was opened', () => {
    const store = make();
    store.getState().openMap('m1');
    maps.remove('m1');
    expect(store.getState().doc).toBeNull();
    expect(workspace.getState().activeBoardId).toBeNull();
  });

  it.each([
    ['board', 'note', true],
    ['board', 'line', false],
    ['map', 'line', true],
    ['map', 'note', false],
    ['none', 'select', false],
  ])('on a %s, setTool(%s) is %s', (kind, tool, expected) => {
    const store = make();
    if (kind === 'board') workspace.getState().openBoard('b1');
    if (kind === 'map') store.getState().openMap('m1');
    expect(store.getState().setTool(tool)).toBe(expected);
    if (kind === 'board') expect(workspace.getState().tool).toBe(expected ? tool : 'select');
    if (kind === 'map') expect(maps.setTool).toHaveBeenCalledTimes(expected ? 1 : 0);
  });

  it('deletes selected cards with their threads and the links of every removed item; undo brings them back', () => {
    const store = make();
    workspace.getState().openBoard('b1');
    workspace.getState().setSelection(['n1']);
    expect(store.getState().deleteSelection()).toBe(true);
    expect(workspace.getState().selection).toEqual([]);
    expect(workspace.getState().boards.b1.elements.map((element) => element.id)).toEqual(['n2', 'n3', 't23']);
    expect(removedLinks).toEqual([
      [
        { type: 'boardElement', docId: 'b1', itemId: 'n1' },
        { type: 'boardElement', docId: 'b1', itemId: 't12' },
      ],
    ]);
    store.getState().undo();
    expect(workspace.getState().boards.b1.elements).toHaveLength(5);
    expect(store.getState().deleteSelection()).toBe(false);
  });

  it('routes delete to the open map and removes the links of its deleted shapes', () => {
    const store = make();
    store.getState().openMap('m1');
    expect(store.getState().deleteSelection()).toBe(true);
    expect(removedLinks).toEqual([[{ type: 'mapShape', docId: 'm1', itemId: 's1' }]]);
    expect(store.getState().deleteSelection()).toBe(false);
    expect(removedLinks).toHaveLength(1);
  });

  it('duplicates the selected cards on top and selects the copies', () => {
    const store = make();
    workspace.getState().openBoard('b1');
    workspace.getState().setSelection(['n1', 'n2', 't12']);
    expect(store.getState().duplicateSelection()).toBe(true);
    const elements = workspace.getState().boards.b1.elements;
    expect(elements).toHaveLength(8);
    const selection = workspace.getState().selection;
    expect(selection).toHaveLength(2);
    expect(selection.every((id) => elements.some((element) => element.id === id && element.kind === 'note'))).toBe(true);
    workspace.getState().setSelection(['t12']);
    expect(store.getState().duplicateSelection()).toBe(false);
  });

  it('selects every card but no thread, names a single selection and escapes', () => {
    const store = make();
    expect(store.getState().selectAll()).toBe(false);
    expect(store.getState().escape()).toBe(false);
    workspace.getState().openBoard('b1');
    expect(store.getState().selectAll()).toBe(true);
    expect(workspace.getState().selection).toEqual(['n1', 'n2', 'n3']);
    expect(store.getState().selectedRef()).toBeNull();
    workspace.getState().setSelection(['n2']);
    expect(store.getState().selectedRef()).toEqual({ type: 'boardElement', docId: 'b1', itemId: 'n2' });
    workspace.getState().setTool('heading');
    expect(store.getState().escape()).toBe(true);
    expect(workspace.getState()).toMatchObject({ selection: [], tool: 'select' });
  });

  it('leaves the board behind untouched while an unreachable map is open', () => {
    const store = createActiveDocumentStore(workspace, routeSource({}));
    workspace.getState().openBoard('b1');
    workspace.getState().setSelection(['n1']);
    expect(store.getState().deleteSelection()).toBe(true);
    workspace.getState().setSelection(['n2']);
    store.setState({ doc: { kind: 'map', id: 'm1' } });
    store.getState().undo();
    store.getState().redo();
    const { canUndo, canRedo, deleteSelection, duplicateSelection, selectAll, escape, selectedRef } = store.getState();
    expect([canUndo(), canRedo(), deleteSelection(), duplicateSelection(), selectAll(), escape()]).toEqual([
      false,
      false,
      false,
      false,
      false,
      false,
    ]);
    expect(selectedRef()).toBeNull();
    expect(workspace.getState().boards.b1.elements.map((element) => element.id)).toEqual(['n2', 'n3', 't23']);
    expect(workspace.getState().selection).toEqual(['n2']);
  });

  it('routes nothing to a map kind that has not registered', () => {
    const store = createActiveDocumentStore(workspace, routeSource({}));
    store.getState().openMap('m1');
    expect(store.getState().doc).toBeNull();
    store.setState({ doc: { kind: 'map', id: 'm1' } });
    expect(store.getState().canUndo()).toBe(false);
    expect(store.getState().selectAll()).toBe(false);
  });
});
