// Small boards and records for the thread tests.
import type {
  Board,
  BoardElement,
  ConnectionElement,
  EventCardElement,
  MapWindowElement,
  NoteElement,
  PersonCardElement,
  PlaceCardElement,
  Point,
} from '../model/boardRecords';
import {
  newConnection,
  newEventCard,
  newMapWindow,
  newNote,
  newPersonCard,
  newPlaceCard,
} from '../model/elementFactories';
import { newBoard, newCaseEvent, newPerson, newPlace } from '../model/recordFactories';
import type { CaseEvent, Person, Place } from '../model/registryRecords';
import { workspaceStore } from '../model/workspaceStore';
import { caseEventsStore } from '../registry/caseEventsStore';
import { personsStore } from '../registry/personsStore';
import { placesStore } from '../registry/placesStore';
import type { WindowContext } from '../registry/links/relations';

export const CASE = 'case-1';
const origin: Point = { x: 0, y: 0 };

export function noteAt(id: string, at: Point = origin, patch: Partial<NoteElement> = {}): NoteElement {
  return { ...newNote(at, 'caveat'), id, ...patch };
}

export function personCard(id: string, personId: string, at: Point = origin): PersonCardElement {
  return { ...newPersonCard(at, personId), id };
}

export function placeCard(id: string, placeId: string, at: Point = origin): PlaceCardElement {
  return { ...newPlaceCard(at, placeId), id };
}

export function eventCard(id: string, eventId: string, at: Point = origin): EventCardElement {
  return { ...newEventCard(at, eventId), id };
}

export function mapWindowAt(id: string, mapId: string, at: Point = origin): MapWindowElement {
  return { ...newMapWindow(at, mapId, { center: { x: 0, y: 0 }, zoom: 0 }), id };
}

export function threadBetween(
  id: string,
  fromId: string,
  toId: string,
  patch: Partial<ConnectionElement> = {},
): ConnectionElement {
  return { ...newConnection(fromId, toId), id, ...patch };
}

/** A board of the case with a fresh id, so that no undo history of an earlier test applies to it. */
export function boardOf(elements: BoardElement[], caseId = CASE): Board {
  return { ...newBoard(caseId, 'Tablica'), elements };
}

/** Makes the board the only and active board of the workspace, with the select tool and no toasts. */
export function activate(board: Board): void {
  workspaceStore.setState({
    boards: { [board.id]: board },
    activeBoardId: board.id,
    selection: [],
    tool: 'select',
    toasts: [],
  });
}

export const activeBoard = (): Board => {
  const { boards, activeBoardId } = workspaceStore.getState();
  return boards[activeBoardId!];
};

export const toastTexts = (): string[] => workspaceStore.getState().toasts.map((t) => `${t.kind}: ${t.text}`);

export function person(id: string, firstName: string, lastName: string): Person {
  return { ...newPerson({ firstName, lastName }), id };
}

export function place(id: string, name: string, patch: Partial<Place> = {}): Place {
  return { ...newPlace({ name, ...patch }), id };
}

export function caseEvent(id: string, patch: Partial<CaseEvent> = {}, caseId = CASE): CaseEvent {
  return { ...newCaseEvent(caseId, patch), id };
}

/** Fills the registry stores with exactly these records. */
export function seedRegistry({
  persons = [],
  places = [],
  events = [],
}: {
  persons?: Person[];
  places?: Place[];
  events?: CaseEvent[];
}): void {
  personsStore.setState({ persons: Object.fromEntries(persons.map((p) => [p.id, p])) });
  placesStore.setState({ places: Object.fromEntries(places.map((p) => [p.id, p])) });
  caseEventsStore.setState({ events: Object.fromEntries(events.map((e) => [e.id, e])) });
}

export function contextOf(patch: Partial<WindowContext> = {}): WindowContext {
  return { theme: 'pd', maps: {}, timelines: {}, basemaps: undefined, places: {}, caseId: CASE, ...patch };
}
