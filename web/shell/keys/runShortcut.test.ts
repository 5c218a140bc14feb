import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { activeDocumentStore } from '../../model/activeDocumentStore';
import type { Board } from '../../model/boardRecords';
import { newConnection, newNote } from '../../model/elementFactories';
import { getOwn } from '../../model/recordHelpers';
import { workspaceStore } from '../../model/workspaceStore';
import { registerDocStore } from '../../model/docStores';
import { clearElementClipboard, hasCopiedElements } from '../../board/elementClipboard';
import { presentationStore } from '../../board/presentation/presentationStore';
import { shellStore } from '../../ui/shellStore';
import type { ShortcutAction } from './keyMap';
import { runShortcut } from './runShortcut';

const seams = vi.hoisted(() => ({
  toggleMapBts: vi.fn(),
  openInsertDoc: vi.fn(),
  createEventCard: vi.fn((): string | null => 'event-1'),
  insertChronicleCard: vi.fn((): string | null => null),
}));
vi.mock('../../registry/insertCards', () => ({ createEventCard: seams.createEventCard, insertChronicleCard: seams.insertChronicleCard }));
vi.mock('../../board/insertDocStore', () => ({ openInsertDoc: seams.openInsertDoc }));
const reorderElements = vi.hoisted(() => vi.fn());
vi.mock('../../maps/mapBtsCommands', () => ({ toggleMapBts: seams.toggleMapBts }));
vi.mock('../../board/reorderElements', () => ({ reorderElements }));

let cleanups: (() => void)[] = [];

function openBoard() {
  const workspace = workspaceStore.getState();
  const caseId = workspace.createCase('Sprawa');
  const boardId = workspace.createBoard(caseId, 'Tablica');
  workspace.openBoard(boardId);
  const a = newNote({ x: 0, y: 0 }, 'caveat');
  const b = { ...newNote({ x: 100, y: 0 }, 'caveat'), z: 1 };
  const thread = newConnection(a.id, b.id);
  workspaceStore.getState().changeBoard((board) => ({ ...board, elements: [a, b, thread] }), { record: false });
  const board = (): Board | undefined => getOwn(workspaceStore.getState().boards, boardId);
  return { boardId, a, b, thread, board };
}

/** A map open as the document, as the map editor's route would show it. */
function openMapDoc() {
  workspaceStore.setState({ activeBoardId: null, selection: [] });
  activeDocumentStore.setState({ doc: { kind: 'map', id: 'map-1' } });
}

beforeEach(() => {
  workspaceStore.setState({ cases: [], boards: {}, activeBoardId: null, selection: [], toasts: [], tool: 'select' });
  activeDocumentStore.setState({ doc: null });
  shellStore.setState({ open: null, minimap: 'auto' });
  clearElementClipboard();
  vi.clearAllMocks();
});

afterEach(() => {
  presentationStore.getState().exit();
  cleanups.forEach((cleanup) => cleanup());
  cleanups = [];
});

describe('runShortcut', () => {
  it('does nothing with no open document', () => {
    expect(runShortcut('undo')).toBe(false);
    expect(runShortcut('tool:note')).toBe(false);
  });

  it('deletes, duplicates, selects and escapes on the open board', () => {
    const { a, b, board } = openBoard();
    workspaceStore.getState().setSelection([a.id]);
    expect(runShortcut('duplicate')).toBe(true);
    expect(board()?.elements.filter((el) => el.kind === 'note')).toHaveLength(3);
    expect(runShortcut('selectAll')).toBe(true);
    expect(workspaceStore.getState().selection).toHaveLength(3);
    expect(runShortcut('delete')).toBe(true);
    expect(board()?.elements).toEqual([]);
    expect(runShortcut('undo')).toBe(true);
    // The two notes, their thread and the duplicate.
    expect(board()?.elements).toHaveLength(4);
    expect(board()?.elements.slice(0, 2).map((el) => el.id)).toEqual([a.id, b.id]);
    workspaceStore.getState().setSelection([]);
    expect(runShortcut('delete')).toBe(false);
    workspaceStore.getState().setTool('note');
    expect(runShortcut('escape')).toBe(true);
    expect(workspaceStore.getState().tool).toBe('select');
  });

  it.each<[ShortcutAction, string]>([
    ['tool:note', 'note'],
    ['tool:heading', 'heading'],
    ['tool:connection', 'connection'],
    ['tool:select', 'select'],
  ])('%s picks the board tool', (action, tool) => {
    openBoard();
    expect(runShortcut(action)).toBe(true);
    expect(workspaceStore.getState().tool).toBe(tool);
  });

  it.each<ShortcutAction>(['tool:brush', 'tool:bts', 'tool:snippet'])('%s is no board key', (action) => {
    openBoard();
    expect(runShortcut(action)).toBe(false);
    expect(seams.toggleMapBts).not.toHaveBeenCalled();
  });

  it('copies the selected cards with Ctrl+C', () => {
    const { a, b } = openBoard();
    workspaceStore.getState().setSelection([a.id, b.id]);
    expect(runShortcut('copy')).toBe(true);
    expect(hasCopiedElements()).toBe(true);
  });

  it('layers only the selected cards, none with threads alone', () => {
    const { a, b, thread } = openBoard();
    workspaceStore.getState().setSelection([thread.id]);
    expect(runShortcut('layer:up')).toBe(false);
    workspaceStore.getState().setSelection([b.id, thread.id, a.id]);
    expect(runShortcut('layer:front')).toBe(true);
    expect(reorderElements).toHaveBeenCalledWith([a.id, b.id], 'front');
    expect(runShortcut('layer:back')).toBe(true);
    expect(reorderElements).toHaveBeenLastCalledWith([a.id, b.id], 'back');
  });

  it('turns the minimap on and off on a board only', () => {
    openBoard();
    expect(runShortcut('view:minimap')).toBe(true);
    expect(shellStore.getState().minimap).toBe('on');
    openMapDoc();
    expect(runShortcut('view:minimap')).toBe(false);
    expect(shellStore.getState().minimap).toBe('on');
  });

  it('hands the insert keys on, each on a board only', () => {
    openBoard();
    expect(runShortcut('insert:event')).toBe(true);
    expect(runShortcut('insert:chronicle')).toBe(false);
    expect(runShortcut('insert:map')).toBe(true);
    expect(runShortcut('insert:timeline')).toBe(true);
    expect(seams.openInsertDoc.mock.calls).toEqual([['map'], ['timeline']]);
    openMapDoc();
    expect(runShortcut('insert:event')).toBe(false);
    expect(runShortcut('insert:map')).toBe(false);
    expect(seams.createEventCard).toHaveBeenCalledOnce();
  });

  it('toggles the stations of the open map with S', () => {
    openMapDoc();
    expect(runShortcut('tool:bts')).toBe(true);
    expect(seams.toggleMapBts).toHaveBeenCalledWith('map-1');
    expect(runShortcut('copy')).toBe(false);
  });

  it('while presenting acts only on F and Escape, which leave', () => {
    const { a, board } = openBoard();
    presentationStore.getState().enter();
    workspaceStore.getState().setSelection([a.id]);
    for (const action of ['tool:note', 'delete', 'undo', 'view:minimap', 'copy'] as const) {
      expect(runShortcut(action)).toBe(false);
    }
    expect(board()?.elements).toHaveLength(3);
    expect(workspaceStore.getState().tool).toBe('select');
    expect(runShortcut('view:present')).toBe(true);
    expect(presentationStore.getState().on).toBe(false);
    presentationStore.getState().enter();
    expect(runShortcut('escape')).toBe(true);
    expect(presentationStore.getState().on).toBe(false);
    expect(runShortcut('view:present')).toBe(true);
    expect(presentationStore.getState().on).toBe(true);
  });

  it('during the PNG export mode lets only Escape act, and not while an export is written', () => {
    const { a, board } = openBoard();
    const cancel = vi.fn();
    const exportState = { active: true, busy: true, cancel };
    const store = { getState: () => exportState, subscribe: () => () => {} };
    cleanups.push(registerDocStore('pngExport', store));
    workspaceStore.getState().setSelection([a.id]);
    expect(runShortcut('delete')).toBe(false);
    expect(runShortcut('view:present')).toBe(false);
    expect(runShortcut('escape')).toBe(false);
    expect(cancel).not.toHaveBeenCalled();
    exportState.busy = false;
    expect(runShortcut('escape')).toBe(true);
    expect(cancel).toHaveBeenCalledOnce();
    expect(board()?.elements).toHaveLength(3);
    expect(presentationStore.getState().on).toBe(false);
  });
});
