// The workspace store: cases and boards, the open board with its selection and
// tool, the save status, toasts and one snapshot undo history per board.
// Actions live in the state so that a wrapper (the desktop's case deletion)
// can replace one with setState.
import { useStore } from 'zustand';
import { createStore, type StoreApi } from 'zustand/vanilla';
import { appendElements } from './boardOps';
import { repairEnteringBoards } from './boardEntry';
import { descendantBoardIds } from './boardTree';
import { viewportCenter } from './stageSize';
import { activityDescribers, flushActivityLog, recordActivity, sealActivity } from './activityRecording';
import type { Board, Case } from './boardRecords';
import type { DeletedCaseFiles } from './caseDeletion';
import { devFreeze } from './devFreeze';
import { flushDataStores } from './dataStores';
import { newBoardLink } from './elementFactories';
import { revokeMediaUrls } from './objectUrls';
import { newBoard, newCase } from './recordFactories';
import { getOwn, newId } from './recordHelpers';
import { createUndoHistory, type UndoHistory } from './undoHistory';
import { setAsideUnknownElements } from './unknownElements';
import { createBeforeDeleteHandlers } from './beforeDelete';
import { createWorkspaceSaves, databasePersistence, type WorkspacePersistence } from './workspaceSaves';
import {
  LOAD_ERROR_MESSAGE,
  SAVE_FAILED_TOAST,
  type BoardHistoryListener,
  type Toast,
  type WorkspaceData,
  type WorkspaceState,
} from './workspaceTypes';

export type WorkspaceStore = StoreApi<WorkspaceState>;
export { databasePersistence, type WorkspacePersistence } from './workspaceSaves';

const BOARD_LINK_SIZE = { width: 260, height: 150 };

function initialData(): WorkspaceData {
  return {
    ready: false,
    loadError: null,
    cases: [],
    boards: {},
    activeBoardId: null,
    selection: [],
    tool: 'select',
    editingId: null,
    saveStatus: 'saved',
    toasts: [],
    historyVersion: 0,
  };
}

function withoutKeys<T>(records: Readonly<Record<string, T>>, keys: Iterable<string>): Record<string, T> {
  const copy = { ...records };
  for (const key of keys) delete copy[key];
  return copy;
}

export function createWorkspaceStore(
  persistence: WorkspacePersistence = databasePersistence,
  /** Told of every undo and redo; the store reads the list when it calls them. */
  historyListeners: BoardHistoryListener[] = [],
): WorkspaceStore {
  const histories = new Map<string, UndoHistory<Board>>();
  const beforeDeleteCase = createBeforeDeleteHandlers();

  const store = createStore<WorkspaceState>()((rawSet, get) => {
    // Every record the store takes in is frozen in development (see devFreeze).
    const set = (partial: Partial<WorkspaceState>): void => {
      if (partial.boards) devFreeze(partial.boards);
      if (partial.cases) devFreeze(partial.cases);
      rawSet(partial);
    };

    const historyOf = (boardId: string): UndoHistory<Board> => {
      let history = histories.get(boardId);
      if (history === undefined) {
        history = createUndoHistory<Board>();
        histories.set(boardId, history);
      }
      return history;
    };

    const saves = createWorkspaceSaves(
      {
        cases: () => get().cases,
        boards: () => get().boards,
        status: () => get().saveStatus,
        setStatus: (saveStatus) => set({ saveStatus }),
        toast: (kind, text) => get().toast(kind, text),
      },
      persistence,
    );
    const scheduleSave = saves.schedule;

    const failDeletion = (error: unknown): void => {
      console.warn('Nie udało się usunąć z bazy danych', error);
      set({ saveStatus: 'error' });
      get().toast('error', SAVE_FAILED_TOAST);
    };

    const updateCaseRecord = (caseId: string, update: (record: Case) => Case): Case | undefined => {
      const before = get().cases.find((record) => record.id === caseId);
      if (!before) return undefined;
      const after = update(before);
      set({ cases: get().cases.map((record) => (record === before ? after : record)) });
      scheduleSave(`case:${caseId}`);
      return before;
    };

    const updateBoardRecord = (boardId: string, update: (board: Board) => Board): void => {
      const board = getOwn(get().boards, boardId);
      if (!board) return;
      set({ boards: { ...get().boards, [boardId]: update(board) } });
      scheduleSave(`board:${boardId}`);
    };

    const restoreFrom = (direction: 'undo' | 'redo'): void => {
      const { activeBoardId, boards, selection, historyVersion } = get();
      const board = getOwn(boards, activeBoardId);
      const history = activeBoardId === null ? undefined : histories.get(activeBoardId);
      if (!board || !history) return;
      const snapshot = direction === 'undo' ? history.undo(board) : history.redo(board);
      if (snapshot === null) return;
      const restored: Board = { ...board, elements: snapshot.elements, updatedAt: Date.now() };
      let kept = selection;
      if (selection.length > 0) {
        const present = new Set(restored.elements.map((element) => element.id));
        kept = selection.filter((id) => present.has(id));
      }
      set({
        boards: { ...boards, [board.id]: restored },
        selection: kept,
        historyVersion: historyVersion + 1,
      });
      scheduleSave(`board:${board.id}`);
      for (const listener of [...historyListeners]) listener(board.id, board, restored, direction);
    };

    return {
      ...initialData(),

      async init() {
        try {
          const loaded = await persistence.loadCasesAndBoards();
          // Every board enters through the board entry point; fromEntries makes own
          // properties, so no stored id can reach the prototype.
          const boards: Record<string, Board> = Object.fromEntries(
            // Elements of unknown kinds are set aside as read, before the repair touches any element.
            repairEnteringBoards(loaded.boards.map(setAsideUnknownElements), 'baza danych').map((board) => [board.id, board]),
          );
          set({ cases: loaded.cases, boards, loadError: null, ready: true });
        } catch (error) {
          console.warn('Nie udało się wczytać quovr i tablic', error);
          set({ loadError: LOAD_ERROR_MESSAGE });
        }
      },

      createCase(name) {
        const record = newCase(name);
        set({ cases: [...get().cases, record] });
        scheduleSave(`case:${record.id}`);
        return record.id;
      },

      renameCase(caseId, name) {
        updateCaseRecord(caseId, (record) => ({ ...record, name, updatedAt: Date.now() }));
      },

      updateCase(caseId, patch) {
        let after: Case | undefined;
        const before = updateCaseRecord(caseId, (record) => {
          after = { ...record, ...patch, id: record.id, updatedAt: Date.now() };
          return after;
        });
        if (before && after) {
          const changed = after;
          recordActivity(() => activityDescribers.caseChange?.(before, changed));
        }
      },

      onBeforeDeleteCase: (handler) => beforeDeleteCase.add(handler),

      async deleteCase(caseId) {
        await beforeDeleteCase.run(caseId);
        await Promise.all([saves.flush(), flushDataStores(['persons', 'places'])]);
        const state = get();
        const boardIds = Object.values(state.boards)
          .filter((board) => board.caseId === caseId)
          .map((board) => board.id);
        for (const id of boardIds) histories.delete(id);
        const activeGone = state.activeBoardId !== null && boardIds.includes(state.activeBoardId);
        set({
          cases: state.cases.filter((record) => record.id !== caseId),
          boards: withoutKeys(state.boards, boardIds),
          historyVersion: state.historyVersion + 1,
          ...(activeGone ? { activeBoardId: null, selection: [], editingId: null } : {}),
        });
        let deleted: DeletedCaseFiles;
        try {
          deleted = await persistence.deleteCase(caseId);
        } catch (error) {
          failDeletion(error);
          return [];
        }
        revokeMediaUrls(deleted.media);
        return deleted.images;
      },

      createBoard(caseId, name, parentBoardId = null) {
        const state = get();
        const parent = getOwn(state.boards, parentBoardId);
        // A sub-board hangs only under an existing board of its own case.
        const validParent = parent !== undefined && parent.caseId === caseId ? parent : undefined;
        const board = newBoard(caseId, name, validParent ? validParent.id : null);
        if (!validParent) {
          set({ boards: { ...state.boards, [board.id]: board } });
          scheduleSave(`board:${board.id}`);
          return board.id;
        }
        const centre = viewportCenter(validParent.viewport);
        const card = newBoardLink(
          { x: centre.x - BOARD_LINK_SIZE.width / 2, y: centre.y - BOARD_LINK_SIZE.height / 2 },
          board.id,
        );
        historyOf(validParent.id).push(validParent);
        set({
          boards: { ...state.boards, [board.id]: board, [validParent.id]: appendElements(validParent, [card]) },
          historyVersion: state.historyVersion + 1,
        });
        scheduleSave(`board:${board.id}`);
        scheduleSave(`board:${validParent.id}`);
        return board.id;
      },

      renameBoard(boardId, name) {
        updateBoardRecord(boardId, (board) => ({ ...board, name, updatedAt: Date.now() }));
      },

      setBoardDescription(boardId, text) {
        updateBoardRecord(boardId, (board) => ({ ...board, description: text, updatedAt: Date.now() }));
      },

      async deleteBoard(boardId) {
        await saves.flush();
        const state = get();
        const board = getOwn(state.boards, boardId);
        if (!board) return;
        const ids = [boardId, ...descendantBoardIds(Object.values(state.boards), boardId)];
        const gone = new Set(ids);
        for (const id of ids) histories.delete(id);
        const boards = withoutKeys(state.boards, ids);
        const activeGone = state.activeBoardId !== null && gone.has(state.activeBoardId);
        const parentId = board.parentBoardId ?? null;
        const parentStays = parentId !== null && getOwn(boards, parentId) !== undefined;
        set({
          boards,
          historyVersion: state.historyVersion + 1,
          ...(activeGone
            ? { activeBoardId: parentStays ? parentId : null, selection: [], editingId: null }
            : {}),
        });
        try {
          await persistence.deleteBoards(ids);
        } catch (error) {
          failDeletion(error);
        }
      },

      openBoard(boardId) {
        if (!getOwn(get().boards, boardId)) return;
        set({
          activeBoardId: boardId,
          selection: [],
          editingId: null,
          tool: 'select',
          historyVersion: get().historyVersion + 1,
        });
      },

      changeBoard(fn, options = {}) {
        const state = get();
        const targetId = options.boardId ?? state.activeBoardId;
        const before = getOwn(state.boards, targetId);
        if (!before) return;
        const after = fn(before);
        // An operation that changed nothing returns the board itself: no step, no save.
        if (after === before) return;
        const isRecorded = options.record !== false;
        if (isRecorded) historyOf(before.id).push(before);
        set({
          boards: { ...state.boards, [before.id]: after },
          ...(isRecorded ? { historyVersion: state.historyVersion + 1 } : {}),
        });
        if (options.save === 'view') saves.scheduleView(`board:${before.id}`);
        else if (options.save !== false) scheduleSave(`board:${before.id}`);
        recordActivity(() => activityDescribers.boardChange?.(before, after));
      },

      beginGesture() {
        const state = get();
        const board = getOwn(state.boards, state.activeBoardId);
        if (!board) return;
        sealActivity();
        historyOf(board.id).push(board);
        set({ historyVersion: state.historyVersion + 1 });
      },

      setViewport(viewport) {
        get().changeBoard((board) => ({ ...board, viewport }), { record: false, save: 'view' });
      },

      setSelection: (selection) => set({ selection }),
      setTool: (tool) => set({ tool }),
      setEditingId: (editingId) => set({ editingId }),

      undo: () => restoreFrom('undo'),
      redo: () => restoreFrom('redo'),

      canUndo() {
        const id = get().activeBoardId;
        return id !== null && (histories.get(id)?.canUndo() ?? false);
      },

      canRedo() {
        const id = get().activeBoardId;
        return id !== null && (histories.get(id)?.canRedo() ?? false);
      },

      forgetStep(boardId, snapshot) {
        if (histories.get(boardId)?.dropNewest(snapshot) !== true) return false;
        set({ historyVersion: get().historyVersion + 1 });
        return true;
      },

      mapBoardHistories(fn) {
        for (const history of histories.values()) history.mapAll(fn);
      },

      toast(kind, text, action) {
        const toast: Toast = action ? { id: newId(), kind, text, action } : { id: newId(), kind, text };
        set({ toasts: [...get().toasts, toast] });
        return toast.id;
      },

      dismissToast(id) {
        set({ toasts: get().toasts.filter((toast) => toast.id !== id) });
      },

      setToastText(id, text) {
        const toasts = get().toasts;
        if (!toasts.some((toast) => toast.id === id)) return false;
        set({ toasts: toasts.map((toast) => (toast.id === id ? { ...toast, text } : toast)) });
        return true;
      },

      importLoaded(cases, boards) {
        const state = get();
        const importedCaseIds = new Set(cases.map((record) => record.id));
        const merged = { ...state.boards, ...Object.fromEntries(boards.map((board) => [board.id, board])) };
        set({
          cases: [...state.cases.filter((record) => !importedCaseIds.has(record.id)), ...cases],
          boards: merged,
        });
        for (const record of cases) scheduleSave(`case:${record.id}`);
        for (const board of boards) scheduleSave(`board:${board.id}`);
      },

      async flushSaves() {
        await saves.flush();
        await flushActivityLog();
      },
    };
  });
  return store;
}

/**
 * Told of every undo and redo of the page's boards: what an undone step made in
 * other stores (a case event made with its card) goes and comes back with it.
 */
export const boardHistoryListeners: BoardHistoryListener[] = [];

/** The workspace store of the page. */
export const workspaceStore = createWorkspaceStore(databasePersistence, boardHistoryListeners);

/** Selector hook; also carries the store's getState, setState and subscribe. */
export const useWorkspace = Object.assign(
  function useWorkspace<T>(selector: (state: WorkspaceState) => T): T {
    return useStore(workspaceStore, selector);
  },
  { getState: workspaceStore.getState, setState: workspaceStore.setState, subscribe: workspaceStore.subscribe },
);
