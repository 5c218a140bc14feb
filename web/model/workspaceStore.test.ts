import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { deleteElements } from './boardOps';
import type { Board, BoardElement, Case, NoteElement } from './boardRecords';
import { newNote } from './elementFactories';
import { db } from './localDatabase';
import { newBoard, newCase } from './recordFactories';
import { MAX_ELEMENT_SIZE } from './limits';
import { StorageFullError } from './storageFull';
import { createWorkspaceStore, databasePersistence, type WorkspacePersistence, type WorkspaceStore } from './workspaceStore';
import { VIEW_SAVE_REST_MS } from './workspaceSaves';

const STORAGE_FULL = 'Brak miejsca w przeglądarce. Wyeksportuj i usuń stare quovra.';

interface MemoryPersistence extends WorkspacePersistence {
  cases: Map<string, Case>;
  boards: Map<string, Board>;
  putBoard: ReturnType<typeof vi.fn<(board: Board) => Promise<void>>>;
  putCase: ReturnType<typeof vi.fn<(record: Case) => Promise<void>>>;
  deleteBoards: ReturnType<typeof vi.fn<(ids: readonly string[]) => Promise<void>>>;
  deleteCase: ReturnType<typeof vi.fn<WorkspacePersistence['deleteCase']>>;
}

function memoryPersistence(initial: { cases?: Case[]; boards?: Board[] } = {}): MemoryPersistence {
  const cases = new Map((initial.cases ?? []).map((record) => [record.id, record]));
  const boards = new Map((initial.boards ?? []).map((record) => [record.id, record]));
  return {
    cases,
    boards,
    loadCasesAndBoards: async () => ({ cases: [...cases.values()], boards: [...boards.values()] }),
    putCase: vi.fn(async (record: Case) => {
      cases.set(record.id, record);
    }),
    putBoard: vi.fn(async (record: Board) => {
      boards.set(record.id, record);
    }),
    deleteBoards: vi.fn(async (ids: readonly string[]) => {
      for (const id of ids) boards.delete(id);
    }),
    deleteCase: vi.fn(async () => ({ images: ['img1'], media: [] })),
  };
}

const note = (x: number, extra: Record<string, unknown> = {}): NoteElement => ({ ...newNote({ x, y: 0 }, 'courier-prime'), ...extra });
const moveTo = (id: string, x: number) => (board: Board): Board => ({
  ...board,
  elements: board.elements.map((element) => (element.id === id ? ({ ...element, x } as BoardElement) : element)),
  updatedAt: Date.now(),
});
const addElement = (element: BoardElement) => (board: Board): Board => ({
  ...board,
  elements: [...board.elements, element],
  updatedAt: Date.now(),
});

/** A store with one case and one open board holding the given elements. */
async function storeWithBoard(elements: BoardElement[] = [], extra: Partial<Board> = {}) {
  const record = { ...newCase('Sprawa'), id: 'case1' };
  const board: Board = { ...newBoard('case1', 'Tablica'), id: 'board1', elements, ...extra };
  const persistence = memoryPersistence({ cases: [record], boards: [board] });
  const store = createWorkspaceStore(persistence);
  await store.getState().init();
  store.getState().openBoard('board1');
  return { store, persistence };
}

const current = (store: WorkspaceStore, id = 'board1'): Board => store.getState().boards[id];
const xOf = (store: WorkspaceStore, elementId: string): number =>
  (current(store).elements.find((element) => element.id === elementId) as NoteElement).x;

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] });
  vi.setSystemTime(Date.UTC(2026, 5, 1, 12));
});

afterEach(() => {
  vi.useRealTimers();
});

describe('loading', () => {
  it('keeps elements of kinds it does not know aside, out of the drawn elements, and writes them back unchanged', async () => {
    const sticker = { id: 's', kind: 'sticker', x: 0, y: 0, width: 80, height: 80, rotation: 0, z: 1, emoji: '🦊' };
    const older = { kind: 'stamp', id: 't' };
    const stored: Board = {
      ...newBoard('case1', 'Z nowszej wersji'),
      id: 'board1',
      elements: [note(0, { id: 'n' }), sticker as unknown as BoardElement],
      extraElements: [older],
    };
    const persistence = memoryPersistence({ boards: [stored] });
    const store = createWorkspaceStore(persistence);
    await store.getState().init();
    expect(current(store).elements.map((element) => element.id)).toEqual(['n']);
    expect(current(store).extraElements).toEqual([older, sticker]);
    expect(current(store).extraElements![1]).toBe(sticker);

    store.getState().openBoard('board1');
    store.getState().changeBoard(moveTo('n', 40));
    await store.getState().flushSaves();
    expect(persistence.boards.get('board1')!.extraElements).toEqual([older, sticker]);
    expect(persistence.boards.get('board1')!.elements.map((element) => element.id)).toEqual(['n']);
  });

  it('reads cases and boards and gives a board without a parent the parent null', async () => {
    const legacy = { ...newBoard('c', 'Stara'), id: 'old' } as Partial<Board>;
    delete legacy.parentBoardId;
    const store = createWorkspaceStore(memoryPersistence({ boards: [legacy as Board] }));
    await store.getState().init();
    expect(store.getState()).toMatchObject({ ready: true, loadError: null });
    expect(current(store, 'old').parentBoardId).toBeNull();
  });

  it('keeps boards whose ids name built-in members as ordinary records', async () => {
    const odd = ['__proto__', 'constructor'].map((id) => ({ ...newBoard('c', id), id }));
    const store = createWorkspaceStore(memoryPersistence());
    await store.getState().init();
    store.getState().importLoaded([], odd);
    expect(Object.keys(store.getState().boards).sort()).toEqual(['__proto__', 'constructor']);
    expect(Object.getPrototypeOf(store.getState().boards)).toBe(Object.prototype);
    store.getState().openBoard('__proto__');
    expect(store.getState().activeBoardId).toBe('__proto__');
    store.getState().openBoard('toString');
    expect(store.getState().activeBoardId).toBe('__proto__');
  });

  it('takes every board through the entry point, in memory: the stored record is written by the next change', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const tall = note(0, { id: 'tall', height: 1e9 });
    const damaged = { ...newBoard('case1', 'Uszkodzona'), id: 'board1', elements: { tall } } as unknown as Board;
    const { store, persistence } = await storeWithBoard([], damaged);
    expect(current(store).elements).toEqual([{ ...tall, height: MAX_ELEMENT_SIZE }]);
    expect(warn).toHaveBeenCalledWith('Naprawiono tablicę przy wczytaniu (baza danych)', expect.any(Array));
    await vi.advanceTimersByTimeAsync(5000);
    expect(persistence.putBoard).not.toHaveBeenCalled();
    expect(persistence.boards.get('board1')?.elements).toEqual({ tall });

    store.getState().changeBoard(moveTo('tall', 50));
    await store.getState().flushSaves();
    expect(persistence.boards.get('board1')?.elements).toEqual([{ ...tall, x: 50, height: MAX_ELEMENT_SIZE }]);
    store.getState().undo();
    expect(current(store).elements).toEqual([{ ...tall, height: MAX_ELEMENT_SIZE }]);
    warn.mockRestore();
  });

  it('makes a change that is not saved when asked: the next saved change carries it', async () => {
    const { store, persistence } = await storeWithBoard([note(0, { id: 'a' })]);
    store.getState().changeBoard((board) => ({ ...board, viewport: { x: 5, y: 6, scale: 2 } }), { record: false, save: false });
    await vi.advanceTimersByTimeAsync(5000);
    expect(persistence.putBoard).not.toHaveBeenCalled();
    expect(store.getState().canUndo()).toBe(false);
    store.getState().changeBoard(moveTo('a', 9));
    await store.getState().flushSaves();
    expect(persistence.boards.get('board1')?.viewport).toEqual({ x: 5, y: 6, scale: 2 });
  });

  it('shows the load error and stays not ready when reading fails', async () => {
    const persistence = memoryPersistence();
    persistence.loadCasesAndBoards = () => Promise.reject(new Error('blocked'));
    const store = createWorkspaceStore(persistence);
    await store.getState().init();
    expect(store.getState().ready).toBe(false);
    expect(store.getState().loadError).toBe(
      'Nie udało się otworzyć danych w przeglądarce. Sprawdź, czy przeglądarka nie blokuje zapisu danych (np. tryb prywatny).',
    );
  });
});

describe('saving', () => {
  it('writes two quick changes of a board once and reports saving until the write finished', async () => {
    const a = note(0);
    const { store, persistence } = await storeWithBoard([a]);
    let finish!: () => void;
    persistence.putBoard.mockImplementationOnce((board) => {
      persistence.boards.set(board.id, board);
      return new Promise<void>((resolve) => {
        finish = resolve;
      });
    });
    store.getState().changeBoard(moveTo(a.id, 10));
    await vi.advanceTimersByTimeAsync(300);
    store.getState().changeBoard(moveTo(a.id, 20));
    expect(store.getState().saveStatus).toBe('saving');
    await vi.advanceTimersByTimeAsync(500);
    expect(persistence.putBoard).toHaveBeenCalledTimes(1);
    expect((persistence.boards.get('board1')?.elements[0] as NoteElement).x).toBe(20);
    expect(store.getState().saveStatus).toBe('saving');
    finish();
    await vi.advanceTimersByTimeAsync(0);
    expect(store.getState().saveStatus).toBe('saved');
  });

  it('stays in error after a quota failure until the next change is written', async () => {
    const { store, persistence } = await storeWithBoard([note(0)]);
    persistence.putBoard.mockRejectedValueOnce(new StorageFullError());
    store.getState().renameBoard('board1', 'A');
    store.getState().renameCase('case1', 'B');
    await store.getState().flushSaves();
    expect(store.getState().saveStatus).toBe('error');
    expect(store.getState().toasts.map((toast) => [toast.kind, toast.text])).toEqual([['error', STORAGE_FULL]]);
    expect(persistence.cases.get('case1')?.name).toBe('B');

    store.getState().renameBoard('board1', 'C');
    expect(store.getState().saveStatus).toBe('saving');
    await vi.advanceTimersByTimeAsync(500);
    expect(store.getState().saveStatus).toBe('saved');
    expect(persistence.boards.get('board1')?.name).toBe('C');
  });

  it('shows "Błąd zapisu." for any other failure', async () => {
    const { store, persistence } = await storeWithBoard();
    persistence.putCase.mockRejectedValueOnce(new Error('disk'));
    store.getState().renameCase('case1', 'X');
    await vi.advanceTimersByTimeAsync(500);
    expect(store.getState().toasts.map((toast) => toast.text)).toEqual(['Błąd zapisu.']);
    expect(store.getState().saveStatus).toBe('error');
  });

  it('saves a viewport change without an undo step or a new updatedAt', async () => {
    const { store, persistence } = await storeWithBoard([note(0)]);
    const before = current(store);
    vi.setSystemTime(Date.now() + 1000);
    store.getState().setViewport({ x: 5, y: 6, scale: 2 });
    expect(current(store).updatedAt).toBe(before.updatedAt);
    expect(store.getState().canUndo()).toBe(false);
    expect(store.getState().historyVersion).toBe(1);
    expect(store.getState().saveStatus).toBe('saving');
    // Written once the view has rested, not on every pan.
    store.getState().setViewport({ x: 7, y: 8, scale: 2 });
    await vi.advanceTimersByTimeAsync(VIEW_SAVE_REST_MS - 1);
    expect(persistence.putBoard).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(persistence.putBoard).toHaveBeenCalledTimes(1);
    expect(persistence.boards.get('board1')?.viewport).toEqual({ x: 7, y: 8, scale: 2 });
    expect(store.getState().saveStatus).toBe('saved');
  });

  it('writes an edit on time even when the view changes after it, and a pending view when flushed', async () => {
    const { store, persistence } = await storeWithBoard([note(0, { id: 'n' })]);
    store.getState().changeBoard(moveTo('n', 40));
    await vi.advanceTimersByTimeAsync(300);
    store.getState().setViewport({ x: 1, y: 2, scale: 0.5 });
    await vi.advanceTimersByTimeAsync(200);
    expect(persistence.putBoard).toHaveBeenCalledTimes(1);
    expect(persistence.boards.get('board1')).toMatchObject({ viewport: { x: 1, y: 2, scale: 0.5 } });
    expect(xOf(store, 'n')).toBe(40);

    store.getState().setViewport({ x: 3, y: 4, scale: 0.25 });
    await store.getState().flushSaves();
    expect(persistence.putBoard).toHaveBeenCalledTimes(2);
    expect(persistence.boards.get('board1')?.viewport).toEqual({ x: 3, y: 4, scale: 0.25 });
    await vi.advanceTimersByTimeAsync(VIEW_SAVE_REST_MS);
    expect(persistence.putBoard).toHaveBeenCalledTimes(2);
  });

  it('writes nothing when an operation returns the board unchanged', async () => {
    const { store, persistence } = await storeWithBoard([note(0)]);
    store.getState().changeBoard((board) => board);
    await vi.advanceTimersByTimeAsync(1000);
    expect(persistence.putBoard).not.toHaveBeenCalled();
    expect(store.getState().canUndo()).toBe(false);
  });

  it('reaches the local database through the real persistence', async () => {
    await db.open();
    await Promise.all(db.tables.map((table) => table.clear()));
    const store = createWorkspaceStore(databasePersistence);
    await store.getState().init();
    const caseId = store.getState().createCase('Sprawa');
    const boardId = store.getState().createBoard(caseId, 'Tablica');
    await vi.advanceTimersByTimeAsync(499);
    expect(await db.boards.get(boardId)).toBeUndefined();
    await vi.advanceTimersByTimeAsync(1);
    await store.getState().flushSaves();
    expect(await db.cases.get(caseId)).toMatchObject({ name: 'Sprawa' });
    expect(await db.boards.get(boardId)).toMatchObject({ caseId, name: 'Tablica', parentBoardId: null });
  });
});

describe('undo and redo', () => {
  it('moves a card back after a rename and a move, keeping the new name', async () => {
    const a = note(0);
    const { store } = await storeWithBoard([a]);
    store.getState().renameBoard('board1', 'Nowa');
    store.getState().changeBoard(moveTo(a.id, 50));
    store.getState().undo();
    expect(xOf(store, a.id)).toBe(0);
    expect(current(store).name).toBe('Nowa');
    store.getState().redo();
    expect(xOf(store, a.id)).toBe(50);
  });

  it('undoes a whole drag in one step', async () => {
    const a = note(0);
    const { store } = await storeWithBoard([a]);
    store.getState().beginGesture();
    for (let x = 1; x <= 30; x += 1) store.getState().changeBoard(moveTo(a.id, x), { record: false });
    expect(xOf(store, a.id)).toBe(30);
    store.getState().undo();
    expect(xOf(store, a.id)).toBe(0);
    expect(store.getState().canUndo()).toBe(false);
    store.getState().redo();
    expect(xOf(store, a.id)).toBe(30);
  });

  it('drops an element removed by undo from the selection', async () => {
    const a = note(0);
    const { store } = await storeWithBoard([a]);
    const b = note(10);
    store.getState().changeBoard(addElement(b));
    store.getState().setSelection([a.id, b.id]);
    store.getState().undo();
    expect(store.getState().selection).toEqual([a.id]);
  });

  it('keeps the last 200 of 201 recorded changes', async () => {
    const a = note(0);
    const { store } = await storeWithBoard([a]);
    for (let x = 1; x <= 201; x += 1) store.getState().changeBoard(moveTo(a.id, x));
    let undos = 0;
    while (store.getState().canUndo()) {
      store.getState().undo();
      undos += 1;
    }
    expect(undos).toBe(200);
    expect(xOf(store, a.id)).toBe(1);
    store.getState().undo();
    expect(xOf(store, a.id)).toBe(1);
  });

  it('empties the redo stack on a new change', async () => {
    const a = note(0);
    const { store } = await storeWithBoard([a]);
    store.getState().changeBoard(moveTo(a.id, 1));
    store.getState().changeBoard(moveTo(a.id, 2));
    store.getState().undo();
    expect(store.getState().canRedo()).toBe(true);
    store.getState().changeBoard(moveTo(a.id, 9));
    expect(store.getState().canRedo()).toBe(false);
    store.getState().redo();
    expect(xOf(store, a.id)).toBe(9);
  });

  it('keeps fields it does not know through a move and an undo', async () => {
    const a = note(0, { pinColour: 'gold', future: { nested: [1, 2] } });
    const { store, persistence } = await storeWithBoard([a], { futureBoardField: 7 } as Partial<Board>);
    store.getState().changeBoard(moveTo(a.id, 40));
    expect(current(store).elements[0]).toMatchObject({ x: 40, pinColour: 'gold', future: { nested: [1, 2] } });
    store.getState().undo();
    expect(current(store).elements[0]).toMatchObject({ x: 0, pinColour: 'gold', future: { nested: [1, 2] } });
    await store.getState().flushSaves();
    const saved = persistence.boards.get('board1') as Board & { futureBoardField?: number };
    expect(saved.futureBoardField).toBe(7);
    expect(saved.elements[0]).toMatchObject({ pinColour: 'gold' });
  });

  it('freezes the records it holds, so a stray mutation throws in development', async () => {
    const a = note(0, { view: { zoom: 1 } });
    const { store } = await storeWithBoard([a]);
    store.getState().changeBoard(moveTo(a.id, 3));
    const board = current(store);
    expect(() => {
      (board.elements[0] as NoteElement).x = 99;
    }).toThrow(TypeError);
    expect(() => {
      ((board.elements[0] as unknown as { view: { zoom: number } }).view.zoom = 2);
    }).toThrow(TypeError);
    expect(() => board.elements.push(note(1))).toThrow(TypeError);
    expect(() => {
      store.getState().cases[0].name = 'x';
    }).toThrow(TypeError);
  });

  it('shares unchanged element objects between snapshots and the current board', async () => {
    const elements = [note(0), note(1), note(2)];
    const { store } = await storeWithBoard(elements);
    store.getState().changeBoard(moveTo(elements[0].id, 100));
    expect(current(store).elements[1]).toBe(elements[1]);
    store.getState().undo();
    expect(current(store).elements[0]).toBe(elements[0]);
    expect(current(store).elements[2]).toBe(elements[2]);
  });

  it('keeps a history per board and none without an open board', async () => {
    const a = note(0);
    const { store } = await storeWithBoard([a]);
    store.getState().changeBoard(moveTo(a.id, 5));
    const other = store.getState().createBoard('case1', 'Druga');
    store.getState().openBoard(other);
    expect(store.getState().canUndo()).toBe(false);
    store.getState().openBoard('board1');
    expect(store.getState().canUndo()).toBe(true);
    store.setState({ activeBoardId: null });
    expect(store.getState().canUndo()).toBe(false);
  });
  it('rewrites the snapshots of both stacks of every board history without a step', async () => {
    const a = note(0, { text: 'stary' });
    const { store } = await storeWithBoard([a]);
    const other = store.getState().createBoard('case1', 'Druga');
    const b = note(0, { text: 'stary' });
    store.getState().changeBoard(addElement(b), { boardId: other });
    store.getState().changeBoard(moveTo(b.id, 5), { boardId: other });
    store.getState().changeBoard(moveTo(a.id, 1));
    store.getState().changeBoard(moveTo(a.id, 2));
    store.getState().undo();
    const renamed = (board: Board): Board => ({
      ...board,
      elements: board.elements.map((element) => ({ ...element, text: 'nowy' }) as BoardElement),
    });
    store.getState().mapBoardHistories(renamed);
    store.getState().undo();
    expect(current(store).elements[0]).toMatchObject({ x: 0, text: 'nowy' });
    store.getState().redo();
    store.getState().redo();
    expect(current(store).elements[0]).toMatchObject({ x: 2, text: 'nowy' });
    expect(store.getState().canRedo()).toBe(false);
    store.getState().openBoard(other);
    store.getState().undo();
    expect(current(store, other).elements[0]).toMatchObject({ x: 0, text: 'nowy' });
  });
});

describe('boards and cases', () => {
  it('puts a card for a new sub-board on its parent, which one undo removes', async () => {
    const { store } = await storeWithBoard([note(0)], { viewport: { x: 100, y: 50, scale: 2 } });
    const childId = store.getState().createBoard('case1', 'Pod', 'board1');
    const card = current(store).elements.find((element) => element.kind === 'boardLink');
    // Stage 1200 x 800: the centre is board point ((600 - 100) / 2, (400 - 50) / 2).
    expect(card).toMatchObject({ boardId: childId, x: 250 - 130, y: 175 - 75, width: 260, height: 150, z: 1 });
    expect(current(store, childId).parentBoardId).toBe('board1');
    store.getState().undo();
    expect(current(store).elements.some((element) => element.kind === 'boardLink')).toBe(false);
    expect(current(store, childId)).toBeDefined();
  });

  it('makes a board under a missing parent a top-level board without a card', async () => {
    const { store } = await storeWithBoard();
    const id = store.getState().createBoard('case1', 'Sierota', 'nope');
    expect(current(store, id).parentBoardId).toBeNull();
  });

  it('deletes a board with its sub-boards and opens the parent of the open one', async () => {
    const { store, persistence } = await storeWithBoard();
    const child = store.getState().createBoard('case1', 'A', 'board1');
    const grandchild = store.getState().createBoard('case1', 'B', child);
    store.getState().openBoard(grandchild);
    store.getState().setSelection(['x']);
    await store.getState().deleteBoard(child);
    expect(Object.keys(store.getState().boards)).toEqual(['board1']);
    // The open board was below the deleted one: the deleted board's parent opens.
    expect(store.getState()).toMatchObject({ activeBoardId: 'board1', selection: [], editingId: null });
    expect(persistence.deleteBoards).toHaveBeenCalledWith([child, grandchild]);
    // Pending saves ran before the deletion, so nothing writes the deleted boards later.
    await vi.advanceTimersByTimeAsync(1000);
    expect(persistence.boards.has(child)).toBe(false);

    const sub = store.getState().createBoard('case1', 'C', 'board1');
    store.getState().setSelection(['kept']);
    await store.getState().deleteBoard(sub);
    expect(store.getState()).toMatchObject({ activeBoardId: 'board1', selection: ['kept'] });
    await store.getState().deleteBoard('board1');
    expect(store.getState().activeBoardId).toBeNull();
  });

  it('reports a failed board deletion', async () => {
    const { store, persistence } = await storeWithBoard();
    persistence.deleteBoards.mockRejectedValueOnce(new Error('x'));
    await store.getState().deleteBoard('board1');
    expect(store.getState().saveStatus).toBe('error');
    expect(store.getState().toasts.map((toast) => toast.text)).toEqual(['Błąd zapisu.']);
  });

  it('deletes a case after writing its pending changes and returns the deleted image ids', async () => {
    const { store, persistence } = await storeWithBoard([note(0)]);
    store.getState().renameBoard('board1', 'Ostatnia zmiana');
    persistence.deleteCase.mockImplementationOnce(async () => {
      // The pending save ran first.
      expect(persistence.boards.get('board1')?.name).toBe('Ostatnia zmiana');
      return { images: ['i1', 'i2'], media: ['m1'] };
    });
    const images = await store.getState().deleteCase('case1');
    expect(images).toEqual(['i1', 'i2']);
    expect(store.getState()).toMatchObject({ cases: [], boards: {}, activeBoardId: null, selection: [] });
    expect(store.getState().canUndo()).toBe(false);
  });

  it('reports a failed case deletion and returns no ids', async () => {
    const { store, persistence } = await storeWithBoard();
    persistence.deleteCase.mockRejectedValueOnce(new Error('x'));
    expect(await store.getState().deleteCase('case1')).toEqual([]);
    expect(store.getState().saveStatus).toBe('error');
    expect(store.getState().toasts.map((toast) => toast.text)).toEqual(['Błąd zapisu.']);
    expect(store.getState().cases).toEqual([]);
  });

  it('merges imported records and schedules every one for saving', async () => {
    const { store, persistence } = await storeWithBoard();
    const other = store.getState().createCase('Druga');
    const replaced = { ...newCase('Zaimportowana'), id: 'case1' };
    const board = { ...newBoard('case1', 'Zaimportowana'), id: 'board1' };
    const added = newBoard('case1', 'Nowa');
    store.getState().importLoaded([replaced], [board, added]);
    expect(store.getState().cases.map((record) => record.id)).toEqual([other, 'case1']);
    expect(current(store).name).toBe('Zaimportowana');
    await vi.advanceTimersByTimeAsync(500);
    expect(persistence.cases.get('case1')?.name).toBe('Zaimportowana');
    expect(persistence.boards.get(added.id)).toBe(added);
  });

  it('records the deletion of elements with their threads as one step', async () => {
    const a = note(0);
    const b = note(10);
    const { store } = await storeWithBoard([a, b]);
    store.getState().changeBoard((board) => deleteElements(board, [a.id]));
    expect(current(store).elements.map((element) => element.id)).toEqual([b.id]);
    store.getState().undo();
    expect(current(store).elements.map((element) => element.id)).toEqual([a.id, b.id]);
  });
});

describe('toasts', () => {
  it('adds toasts in order, with an action only when given, and dismisses them', async () => {
    const { store } = await storeWithBoard();
    const first = store.getState().toast('info', 'Jeden');
    const run = vi.fn();
    store.getState().toast('error', 'Dwa', { label: 'Spróbuj ponownie', run });
    const [plain, withAction] = store.getState().toasts;
    expect('action' in plain).toBe(false);
    expect(withAction).toMatchObject({ kind: 'error', text: 'Dwa', action: { label: 'Spróbuj ponownie' } });
    store.getState().dismissToast(first);
    expect(store.getState().toasts.map((toast) => toast.text)).toEqual(['Dwa']);
  });
});
