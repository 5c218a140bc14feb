// Which document is open (a board, a map or a timeline) and the edit commands
// that act on it without knowing its kind. Boards are served by the workspace
// store; maps and timelines by the routes they register.
import { useStore } from 'zustand';
import { createStore, type StoreApi } from 'zustand/vanilla';
import { deleteElements, duplicateElements } from './boardOps';
import type { Board } from './boardRecords';
import {
  getDocumentRoute,
  onDocumentRoutes,
  removeLinksOf,
  type DocumentCommands,
  type DocumentRoute,
  type RoutedKind,
} from './documentRoutes';
import { getOwn } from './recordHelpers';
import type { LinkEndpoint } from './registryRecords';
import { workspaceStore, type WorkspaceStore } from './workspaceStore';
import type { BoardToolId } from './workspaceTypes';

export type DocKind = 'board' | 'map' | 'timeline';

export interface DocRef {
  kind: DocKind;
  id: string;
}

export const BOARD_TOOL_IDS: readonly BoardToolId[] = ['select', 'note', 'heading', 'connection'];
export const MAP_TOOL_IDS: readonly string[] = ['select', 'brush', 'line', 'area', 'place', 'text', 'snippet'];

/** The edit commands of the open document, whatever its kind. */
export interface ActiveDocumentState extends Omit<DocumentCommands, 'itemRefs'> {
  doc: DocRef | null;
  openMap(mapId: string): void;
  openTimeline(timelineId: string): void;
  closeDoc(): void;
}

export type ActiveDocumentStore = StoreApi<ActiveDocumentState>;

export interface DocumentRouteSource {
  get(kind: RoutedKind): DocumentRoute | undefined;
  onChange(listener: (kind: RoutedKind, route: DocumentRoute | null) => void): () => void;
}

const registeredRoutes: DocumentRouteSource = { get: getDocumentRoute, onChange: onDocumentRoutes };

const isRoutedKind = (kind: DocKind): kind is RoutedKind => kind === 'map' || kind === 'timeline';

export function createActiveDocumentStore(
  workspace: WorkspaceStore,
  routes: DocumentRouteSource = registeredRoutes,
): ActiveDocumentStore {
  const lastBoardOfCase = new Map<string, string>();

  const store = createStore<ActiveDocumentState>()((set, get) => {
    const clearWorkspaceBoard = (): void => {
      workspace.setState({ activeBoardId: null, selection: [], editingId: null, tool: 'select' });
    };

    /** The open map or timeline with its route, when `doc` names one that exists. */
    const openRouted = (): { route: DocumentRoute; id: string } | null => {
      const doc = get().doc;
      if (doc === null || !isRoutedKind(doc.kind)) return null;
      const route = routes.get(doc.kind);
      if (!route || !route.exists(doc.id)) return null;
      return { route, id: doc.id };
    };

    const isRoutedDocOpen = (): boolean => {
      const doc = get().doc;
      return doc !== null && isRoutedKind(doc.kind);
    };

    /**
     * Sends a command to the open map or timeline; with a board (or nothing) open it
     * runs `onBoard` instead. A map or timeline that is open but unreachable gets `unreachable`.
     */
    const toOpenDoc = <T>(command: (commands: DocumentCommands) => T, unreachable: T, onBoard: () => T): T => {
      const routed = openRouted();
      if (routed) return command(routed.route.commands(routed.id));
      if (isRoutedDocOpen()) return unreachable;
      return onBoard();
    };

    const openBoard = (): Board | undefined => {
      const ws = workspace.getState();
      return getOwn(ws.boards, ws.activeBoardId);
    };

    const boardRefs = (board: Board): LinkEndpoint[] =>
      board.elements.map((element) => ({ type: 'boardElement', docId: board.id, itemId: element.id }));

    const openRoutedDoc = (kind: RoutedKind, id: string): void => {
      const route = routes.get(kind);
      if (!route || !route.exists(id)) return;
      const doc = get().doc;
      if (doc === null || doc.kind !== kind || doc.id !== id) route.resetEditor();
      set({ doc: { kind, id } });
      clearWorkspaceBoard();
    };

    /** Deletes the selection of the open map or timeline with the links of every item it removed. */
    const deleteRoutedSelection = (commands: DocumentCommands): boolean => {
      const before = commands.itemRefs();
      if (!commands.deleteSelection()) return false;
      const remaining = new Set(commands.itemRefs().map((ref) => ref.itemId));
      removeLinksOf(before.filter((ref) => !remaining.has(ref.itemId)));
      return true;
    };

    const deleteBoardSelection = (): boolean => {
      const board = openBoard();
      const { selection } = workspace.getState();
      if (!board || selection.length === 0) return false;
      const before = boardRefs(board);
      workspace.getState().changeBoard((current) => deleteElements(current, selection));
      workspace.getState().setSelection([]);
      const after = openBoard();
      const remaining = new Set(after ? after.elements.map((element) => element.id) : []);
      removeLinksOf(before.filter((ref) => !remaining.has(ref.itemId)));
      return true;
    };

    const duplicateBoardSelection = (): boolean => {
      const board = openBoard();
      if (!board) return false;
      const chosen = new Set(workspace.getState().selection);
      const ids = board.elements
        .filter((element) => element.kind !== 'connection' && chosen.has(element.id))
        .map((element) => element.id);
      if (ids.length === 0) return false;
      let newIds: string[] = [];
      workspace.getState().changeBoard((current) => {
        const result = duplicateElements(current, ids);
        newIds = result.newIds;
        return result.board;
      });
      workspace.getState().setSelection(newIds);
      return true;
    };

    const selectAllOnBoard = (): boolean => {
      const board = openBoard();
      if (!board) return false;
      workspace
        .getState()
        .setSelection(board.elements.filter((element) => element.kind !== 'connection').map((element) => element.id));
      return true;
    };

    const escapeOnBoard = (): boolean => {
      if (!openBoard()) return false;
      workspace.getState().setSelection([]);
      workspace.getState().setTool('select');
      return true;
    };

    const selectedBoardRef = (): LinkEndpoint | null => {
      const board = openBoard();
      const { selection } = workspace.getState();
      if (!board || selection.length !== 1) return null;
      return { type: 'boardElement', docId: board.id, itemId: selection[0] };
    };

    return {
      doc: (() => {
        const id = workspace.getState().activeBoardId;
        return id === null ? null : { kind: 'board', id };
      })(),

      openMap: (mapId) => openRoutedDoc('map', mapId),
      openTimeline: (timelineId) => openRoutedDoc('timeline', timelineId),

      closeDoc() {
        set({ doc: null });
        clearWorkspaceBoard();
      },

      undo: () => toOpenDoc((commands) => commands.undo(), undefined, () => workspace.getState().undo()),
      redo: () => toOpenDoc((commands) => commands.redo(), undefined, () => workspace.getState().redo()),
      canUndo: () => toOpenDoc((commands) => commands.canUndo(), false, () => workspace.getState().canUndo()),
      canRedo: () => toOpenDoc((commands) => commands.canRedo(), false, () => workspace.getState().canRedo()),
      deleteSelection: () => toOpenDoc(deleteRoutedSelection, false, deleteBoardSelection),
      duplicateSelection: () => toOpenDoc((commands) => commands.duplicateSelection(), false, duplicateBoardSelection),
      selectAll: () => toOpenDoc((commands) => commands.selectAll(), false, selectAllOnBoard),
      escape: () => toOpenDoc((commands) => commands.escape(), false, escapeOnBoard),
      selectedRef: () => toOpenDoc((commands) => commands.selectedRef(), null, selectedBoardRef),

      setTool(tool) {
        const doc = get().doc;
        if (doc !== null && doc.kind === 'timeline') return false;
        if (doc !== null && doc.kind === 'map') {
          const routed = openRouted();
          return routed !== null && MAP_TOOL_IDS.includes(tool) && routed.route.commands(routed.id).setTool(tool);
        }
        if (!openBoard() || !(BOARD_TOOL_IDS as readonly string[]).includes(tool)) return false;
        workspace.getState().setTool(tool as BoardToolId);
        return true;
      },
    };
  });

  // Follow the workspace store's open board.
  workspace.subscribe((state, previous) => {
    if (state.activeBoardId === previous.activeBoardId) return;
    if (state.activeBoardId !== null) {
      const board = getOwn(state.boards, state.activeBoardId);
      if (board) lastBoardOfCase.set(board.caseId, board.id);
      store.setState({ doc: { kind: 'board', id: state.activeBoardId } });
    } else if (store.getState().doc?.kind === 'board') {
      store.setState({ doc: null });
    }
  });

  // Follow maps and timelines: an open one that disappears closes and returns
  // to the board last opened in its case.
  const followers = new Map<RoutedKind, () => void>();
  const follow = (kind: RoutedKind, route: DocumentRoute | null): void => {
    followers.get(kind)?.();
    followers.delete(kind);
    if (route === null) return;
    followers.set(
      kind,
      route.subscribe((previousCaseOf) => {
        const doc = store.getState().doc;
        if (doc === null || doc.kind !== kind || route.exists(doc.id)) return;
        const caseId = previousCaseOf(doc.id);
        store.setState({ doc: null });
        const boardId = caseId === null ? undefined : lastBoardOfCase.get(caseId);
        if (boardId !== undefined && getOwn(workspace.getState().boards, boardId)) {
          workspace.getState().openBoard(boardId);
        }
      }),
    );
  };
  for (const kind of ['map', 'timeline'] as const) follow(kind, routes.get(kind) ?? null);
  routes.onChange(follow);

  return store;
}

export const activeDocumentStore = createActiveDocumentStore(workspaceStore);

export function useActiveDocument<T = DocRef | null>(
  selector: (state: ActiveDocumentState) => T = (state) => state.doc as T,
): T {
  return useStore(activeDocumentStore, selector);
}
useActiveDocument.getState = activeDocumentStore.getState;
useActiveDocument.subscribe = activeDocumentStore.subscribe;

export const openMapDocument = (mapId: string): void => activeDocumentStore.getState().openMap(mapId);
export const openTimelineDocument = (timelineId: string): void =>
  activeDocumentStore.getState().openTimeline(timelineId);
