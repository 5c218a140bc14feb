// What choosing a palette result does, per kind: open, insert a card or run.
import type { Board } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import { workspaceStore } from '../../model/workspaceStore';
import { insertLibraryEvent, insertLibraryPerson, insertLibraryPlace } from '../../registry/libraryInsert';
import { caseEventsStore } from '../../registry/caseEventsStore';
import { openEventEditor, openPersonDialog, openPlaceDialog } from '../../registry/recordDialogStores';
import { viewportCenter } from '../../model/stageSize';
import { getCommands } from '../commandList';
import { jumpToEndpoint } from '../../registry/fields/jumpToEndpoint';
import { openDocument } from '../tabs/navigation';
import { resultExists } from './resultRecords';
import type { SearchResult } from './searchTypes';

export const RESULT_GONE_TOAST = 'Tego wyniku już nie ma.';
export const NO_BOARD_YET_TOAST = 'Te quovra nie mają jeszcze tablicy.';
export const OPEN_BOARD_TO_INSERT_TOAST = 'Otwórz tablicę, aby wstawić kartę.';
export const EVENT_OF_OTHER_CASE_TOAST = 'To wydarzenie należy do innych quovr.';

export interface OpenResultOptions {
  /** Insert a card of the record on the open board instead of opening it. */
  shift?: boolean;
  newTab?: boolean;
}

/** The case's root board made first, or undefined when it has none. */
export function oldestRootBoard(boards: Readonly<Record<string, Board>>, caseId: string): Board | undefined {
  let oldest: Board | undefined;
  for (const board of Object.values(boards)) {
    if (board.caseId !== caseId || (board.parentBoardId ?? null) !== null) continue;
    if (oldest === undefined || board.createdAt < oldest.createdAt) oldest = board;
  }
  return oldest;
}

function toast(kind: 'info' | 'error', text: string): false {
  workspaceStore.getState().toast(kind, text);
  return false;
}

/** A card of the person, place or event at the centre of the open board's view. */
function insertCard(result: SearchResult): boolean {
  const { boards, activeBoardId } = workspaceStore.getState();
  const board = getOwn(boards, activeBoardId);
  if (!board) return toast('info', OPEN_BOARD_TO_INSERT_TOAST);
  const point = viewportCenter(board.viewport);
  if (result.kind === 'person') return insertLibraryPerson(result.id, point);
  if (result.kind === 'place') return insertLibraryPlace(result.id, point);
  const event = getOwn(caseEventsStore.getState().events, result.id);
  if (event && event.caseId !== board.caseId) return toast('info', EVENT_OF_OTHER_CASE_TOAST);
  return insertLibraryEvent(result.id, point);
}

/** True when something was opened, inserted or run. */
export function openSearchResult(result: SearchResult, options: OpenResultOptions = {}): boolean {
  if (!resultExists(result)) return toast('error', RESULT_GONE_TOAST);
  const newTab = options.newTab === true;
  switch (result.kind) {
    case 'case': {
      const board = oldestRootBoard(workspaceStore.getState().boards, result.id);
      if (!board) return toast('info', NO_BOARD_YET_TOAST);
      openDocument({ kind: 'board', id: board.id }, { newTab });
      return true;
    }
    case 'doc':
      if (result.docKind === undefined) return false;
      openDocument({ kind: result.docKind, id: result.id }, { newTab });
      return true;
    case 'person':
    case 'place':
    case 'event':
      if (options.shift === true) return insertCard(result);
      if (result.kind === 'person') openPersonDialog(result.id);
      else if (result.kind === 'place') openPlaceDialog(result.id);
      else openEventEditor(result.id);
      return true;
    case 'element':
      if (result.boardId === undefined) return false;
      openDocument({ kind: 'board', id: result.boardId }, { newTab });
      return jumpToEndpoint({ type: 'boardElement', docId: result.boardId, itemId: result.id });
    case 'command': {
      const command = getCommands().find((c) => c.id === result.id);
      if (!command || !command.enabled()) return false;
      command.run();
      return true;
    }
    default:
      return false;
  }
}
