// The state and actions of the workspace store.
import type { Board, BoardViewport, Case } from './boardRecords';

export type BoardToolId = 'select' | 'note' | 'heading' | 'connection';
export type SaveStatus = 'saved' | 'saving' | 'error';
export type ToastKind = 'info' | 'error';

export interface ToastAction {
  label: string;
  run: () => void;
}

export interface Toast {
  id: string;
  kind: ToastKind;
  text: string;
  action?: ToastAction;
}

export interface ChangeBoardOptions {
  boardId?: string;
  /** False: the change makes no undo step (the drag's own moves, view changes). */
  record?: boolean;
  /**
   * False: the change is made in memory only, as a repair on entry is; the
   * user's next change of the board writes it with the rest. `view`: only the
   * board's view changed; it is written once the view has rested.
   */
  save?: boolean | 'view';
}

export interface WorkspaceData {
  ready: boolean;
  loadError: string | null;
  cases: Case[];
  boards: Record<string, Board>;
  activeBoardId: string | null;
  selection: string[];
  tool: BoardToolId;
  editingId: string | null;
  saveStatus: SaveStatus;
  toasts: Toast[];
  historyVersion: number;
}

export interface WorkspaceActions {
  init(): Promise<void>;
  createCase(name: string): string;
  renameCase(caseId: string, name: string): void;
  updateCase(caseId: string, patch: Partial<Omit<Case, 'id'>>): void;
  /** Resolves to the ids of the deleted image records. */
  deleteCase(caseId: string): Promise<string[]>;
  /** Adds what runs before a case is deleted (a question about its files); answers its removal. */
  onBeforeDeleteCase(handler: (caseId: string) => void | Promise<void>): () => void;
  createBoard(caseId: string, name: string, parentBoardId?: string | null): string;
  renameBoard(boardId: string, name: string): void;
  setBoardDescription(boardId: string, text: string): void;
  deleteBoard(boardId: string): Promise<void>;
  openBoard(boardId: string): void;
  changeBoard(fn: (board: Board) => Board, options?: ChangeBoardOptions): void;
  beginGesture(): void;
  setViewport(viewport: BoardViewport): void;
  setSelection(ids: string[]): void;
  setTool(tool: BoardToolId): void;
  setEditingId(id: string | null): void;
  undo(): void;
  redo(): void;
  canUndo(): boolean;
  canRedo(): boolean;
  /**
   * Takes back the board's newest undo step when it is the board value `snapshot`
   * (what a recorded change stored), so that a change that took back that step's
   * own change makes no step at all; false when another step came since.
   */
  forgetStep(boardId: string, snapshot: Board): boolean;
  /** Replaces every snapshot of both stacks of every board history by fn(snapshot); no step, no save. */
  mapBoardHistories(fn: (snapshot: Board) => Board): void;
  toast(kind: ToastKind, text: string, action?: ToastAction): string;
  dismissToast(id: string): void;
  /** Replaces the text of a toast still shown; false when it has gone. */
  setToastText(id: string, text: string): boolean;
  importLoaded(cases: Case[], boards: Board[]): void;
  flushSaves(): Promise<void>;
}

export type WorkspaceState = WorkspaceData & WorkspaceActions;

export type BoardHistoryKind = 'undo' | 'redo';

/** Told after an undo or redo of a board has put back its elements. */
export type BoardHistoryListener = (boardId: string, before: Board, after: Board, kind: BoardHistoryKind) => void;

export const LOAD_ERROR_MESSAGE =
  'Nie udało się otworzyć danych w przeglądarce. Sprawdź, czy przeglądarka nie blokuje zapisu danych (np. tryb prywatny).';
export const STORAGE_FULL_TOAST = 'Brak miejsca w przeglądarce. Wyeksportuj i usuń stare quovra.';
export const SAVE_FAILED_TOAST = 'Błąd zapisu.';
