// Acting on what a new thread means: a person added to an event, an event's
// place set (asking before one is replaced), or a stay offered.
import { appendElements, deleteElements } from '../model/boardOps';
import type { Board, Point } from '../model/boardRecords';
import { newEventCard } from '../model/elementFactories';
import { MAX_PERSONS_PER_EVENT } from '../model/limits';
import { getOwn, personDisplayName } from '../model/recordHelpers';
import { workspaceStore } from '../model/workspaceStore';
import { caseEventsStore } from '../registry/caseEventsStore';
import { EVENT_LIMIT_MESSAGE } from '../registry/createEventAndOpen';
import { personsStore } from '../registry/personsStore';
import { placesStore } from '../registry/placesStore';
import { placeDisplayName } from '../model/placeVocabulary';
import { openEventEditor } from '../registry/recordDialogStores';
import { eventDisplayTitle } from '../registry/eventDisplayTitle';
import type { ThreadEnd } from '../model/threadEnds';
import { threadPromptStore, type StayBubbleRequest } from './threadPromptStore';
import { findThread, threadEffect } from './threadMeaning';

export const EVENT_FULL_MESSAGE = `Wydarzenie ma już ${MAX_PERSONS_PER_EVENT} osób.`;

const toast = (kind: 'info' | 'error', text: string): void => {
  workspaceStore.getState().toast(kind, text);
};

function activeBoard(): Board | undefined {
  const { boards, activeBoardId } = workspaceStore.getState();
  return getOwn(boards, activeBoardId);
}

/** Sets the event's place; names both in a toast when they exist. */
export function setEventPlace(eventId: string, placeId: string): void {
  caseEventsStore.getState().updateEvent(eventId, { placeId });
  const event = getOwn(caseEventsStore.getState().events, eventId);
  const place = getOwn(placesStore.getState().places, placeId);
  if (event && place) toast('info', `Miejsce wydarzenia „${eventDisplayTitle(event)}”: ${placeDisplayName(place)}.`);
}

function addPersonToEvent(eventId: string, personId: string): void {
  const person = getOwn(personsStore.getState().persons, personId);
  const event = getOwn(caseEventsStore.getState().events, eventId);
  if (!person || !event || event.personIds.includes(personId)) return;
  if (event.personIds.length >= MAX_PERSONS_PER_EVENT) {
    toast('error', EVENT_FULL_MESSAGE);
    return;
  }
  caseEventsStore.getState().updateEvent(eventId, { personIds: [...event.personIds, personId] });
  toast('info', `Dopisano ${personDisplayName(person)} do wydarzenia „${eventDisplayTitle(event)}”.`);
}

function setOrAskEventPlace(eventId: string, placeId: string): void {
  const places = placesStore.getState().places;
  const event = getOwn(caseEventsStore.getState().events, eventId);
  if (!getOwn(places, placeId) || !event || event.placeId === placeId) return;
  if (event.placeId !== null && getOwn(places, event.placeId)) {
    threadPromptStore.setState({ swap: { eventId, placeId } });
    return;
  }
  setEventPlace(eventId, placeId);
}

/** Acts on the meaning of a thread just made between the two ends on the active board. */
export function applyThreadEffect(a: ThreadEnd, b: ThreadEnd): void {
  const board = activeBoard();
  if (!board) return;
  const effect = threadEffect(board, a, b, caseEventsStore.getState().events);
  if (effect === null) return;
  switch (effect.kind) {
    case 'eventPerson':
      addPersonToEvent(effect.eventId, effect.personId);
      return;
    case 'eventPlace':
      setOrAskEventPlace(effect.eventId, effect.placeId);
      return;
    case 'stay': {
      const thread = findThread(board, a, b);
      if (!thread) return;
      threadPromptStore.setState({
        bubble: { boardId: board.id, connectionId: thread.id, personId: effect.personId, placeId: effect.placeId },
      });
    }
  }
}

/**
 * The stay bubble's "Utwórz wydarzenie": a new event of the person at the
 * place, its card beside the thread's midpoint, and its dialog opened as a
 * fresh record whose cancelling takes the card away again.
 */
export function createStayEvent(bubble: StayBubbleRequest, point: Point): void {
  const workspace = workspaceStore.getState();
  const board = getOwn(workspace.boards, bubble.boardId);
  if (!board) return;
  const eventId = caseEventsStore.getState().createEvent(board.caseId, {
    personIds: [bubble.personId],
    placeId: bubble.placeId,
  });
  if (eventId === null) {
    toast('error', EVENT_LIMIT_MESSAGE);
    return;
  }
  const card = newEventCard({ x: point.x + 40, y: point.y + 30 }, eventId, 'basic');
  workspace.changeBoard((current) => appendElements(current, [card]), { boardId: board.id });
  workspace.setSelection([card.id]);
  // A card already gone (deleted or undone) leaves the board as it is: no empty undo step.
  const withoutCard = (current: Board): Board =>
    current.elements.some((element) => element.id === card.id) ? deleteElements(current, [card.id]) : current;
  openEventEditor(eventId, {
    onCancel: () => workspaceStore.getState().changeBoard(withoutCard, { boardId: board.id }),
  });
}
