// Cards of library records put on the active board at a point: by the
// drawers' drops and "Wstaw" buttons, the palette's Shift+Enter and the
// pickers. Photos and recordings come from the library's last loaded lists.
import { appendElements } from '../model/boardOps';
import type { BoardElement, Point } from '../model/boardRecords';
import { newEventCard, newPersonCard, newPhoto, newPlaceCard, newRecording } from '../model/elementFactories';
import { getOwn } from '../model/recordHelpers';
import { workspaceStore } from '../model/workspaceStore';
import { libraryStore } from '../media/libraryStore';
import { DND_EVENT, DND_IMAGE, DND_PERSON, DND_PLACE, DND_RECORDING } from '../ui/dragTypes';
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

/** False also for an image that is not among the library's loaded images. */
export function insertLibraryImage(imageId: string, point: Point): boolean {
  const image = libraryStore.getState().images.find((record) => record.id === imageId);
  if (!activeBoard() || !image) return false;
  placeAtPoint(newPhoto(point, image.id, image.width, image.height), point);
  return true;
}

/** The card's title is the file name with its extension; false for a recording not among the loaded ones. */
export function insertLibraryRecording(mediaId: string, point: Point): boolean {
  const record = libraryStore.getState().media.find((media) => media.id === mediaId);
  if (!activeBoard() || !record) return false;
  placeAtPoint(newRecording(point, { mediaId: record.id, kind: record.kind, title: record.name }), point);
  return true;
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

/** The part of a drop's data transfer a library drop reads. */
export interface LibraryDropData {
  getData(type: string): string;
}

const DROP_INSERTS: readonly (readonly [string, (id: string, point: Point) => boolean])[] = [
  [DND_IMAGE, insertLibraryImage],
  [DND_RECORDING, insertLibraryRecording],
  [DND_PERSON, insertLibraryPerson],
  [DND_PLACE, insertLibraryPlace],
  [DND_EVENT, insertLibraryEvent],
];

/** The first library type the drag carries (image, recording, person, place, event) goes to its insert. */
export function dropLibraryItem(data: LibraryDropData, point: Point): boolean {
  for (const [type, insert] of DROP_INSERTS) {
    const id = data.getData(type);
    if (id) return insert(id, point);
  }
  return false;
}
