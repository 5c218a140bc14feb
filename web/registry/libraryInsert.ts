// Cards of registry records put on the active board at a point: by the
// palette's Shift+Enter, the library drawers' drops and the pickers.
import { appendElements } from '../model/boardOps';
import type { BoardElement, Point } from '../model/boardRecords';
import { newEventCard, newPersonCard, newPlaceCard } from '../model/elementFactories';
import { getOwn } from '../model/recordHelpers';
import { workspaceStore } from '../model/workspaceStore';
import { caseEventsStore } from './caseEventsStore';
import { personsStore } from './personsStore';
import { placesStore } from './placesStore';

function activeBoard() {
  const { boards, activeBoardId } = workspaceStore.getState();
  return getOwn(boards, activeBoardId);
}

/**
 * Centres the element on the point and appends it on top of the active board
 * in one recorded change; it becomes the selection and the tool returns to `select`.
 */
export function placeAtPoint(element: BoardElement, point: Point): void {
  if (element.kind === 'connection') return;
  const placed = { ...element, x: point.x - element.width / 2, y: point.y - element.height / 2 };
  const workspace = workspaceStore.getState();
  workspace.changeBoard((board) => appendElements(board, [placed]));
  workspace.setSelection([placed.id]);
  workspace.setTool('select');
}

export function insertLibraryPerson(personId: string, point: Point): boolean {
  if (!activeBoard() || !getOwn(personsStore.getState().persons, personId)) return false;
  placeAtPoint(newPersonCard(point, personId), point);
  return true;
}

export function insertLibraryPlace(placeId: string, point: Point): boolean {
  if (!activeBoard() || !getOwn(placesStore.getState().places, placeId)) return false;
  placeAtPoint(newPlaceCard(point, placeId), point);
  return true;
}

/** False also for an event of another case than the active board's. */
export function insertLibraryEvent(eventId: string, point: Point): boolean {
  const board = activeBoard();
  const event = getOwn(caseEventsStore.getState().events, eventId);
  if (!board || !event || event.caseId !== board.caseId) return false;
  placeAtPoint(newEventCard(point, eventId), point);
  return true;
}
