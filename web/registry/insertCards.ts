// Event, phone and chronicle cards put on the active board, and the removal
// of every card of a registry record.
import type { Board, Point } from '../model/boardRecords';
import { newChronicleCard, newEventCard, newPhoneCard } from '../model/elementFactories';
import { getOwn } from '../model/recordHelpers';
import { workspaceStore } from '../model/workspaceStore';
import { placeAtPoint } from './libraryInsert';
import { createEventAndOpen } from './createEventAndOpen';
import { viewportCenter } from '../model/stageSize';
import { deleteElements } from '../model/boardOps';
import { eventCardUndo } from './eventCardUndo';

/** Centres the element on the point, appends it (one undo step), selects it and returns to the select tool. */
export const placeAndSelect = placeAtPoint;

export function activeBoard(): Board | undefined {
  const { boards, activeBoardId } = workspaceStore.getState();
  return getOwn(boards, activeBoardId);
}

/** The given point, else the centre of the active board's view. */
function pointOn(board: Board, point: Point | undefined): Point {
  return point ?? viewportCenter(board.viewport);
}

/**
 * A new case event of the board's case and its card, one undo step together
 * (see eventCardUndo); null at the event limit (after its toast) or without a board.
 */
export function createEventCard(point?: Point): string | null {
  const board = activeBoard();
  if (!board) return null;
  const eventId = createEventAndOpen(board.caseId, {}, { open: false });
  if (eventId === null) return null;
  eventCardUndo.noteMadeWithCard(eventId);
  const at = pointOn(board, point);
  placeAndSelect(newEventCard(at, eventId), at);
  return eventId;
}

export function insertPhoneCard(point?: Point, number = '', label?: string): string | null {
  const board = activeBoard();
  if (!board) return null;
  const at = pointOn(board, point);
  const card = newPhoneCard(at, number, label);
  placeAndSelect(card, at);
  return card.id;
}

export function insertChronicleCard(point?: Point): string | null {
  const board = activeBoard();
  if (!board) return null;
  const at = pointOn(board, point);
  const card = newChronicleCard(at, 'Kronika');
  placeAndSelect(card, at);
  return card.id;
}

/** Removes every card of the person or place from the active board, with their threads, in one undo step. */
export function removeRecordCards(kind: 'person' | 'placeCard', recordId: string): void {
  const board = activeBoard();
  if (!board) return;
  const ids = board.elements
    .filter((element) =>
      kind === 'person'
        ? element.kind === 'person' && element.personId === recordId
        : element.kind === 'placeCard' && element.placeId === recordId,
    )
    .map((element) => element.id);
  if (ids.length > 0) workspaceStore.getState().changeBoard((current) => deleteElements(current, ids));
}
