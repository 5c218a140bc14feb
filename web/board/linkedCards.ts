// A person and a place joined by a thread on the active board: the cards they
// already have are reused, missing ones are put beside them.
import type { BoardElement, CardElement, Point } from '../model/boardRecords';
import { newConnection, newPersonCard, newPlaceCard } from '../model/elementFactories';
import { getOwn } from '../model/recordHelpers';
import { workspaceStore } from '../model/workspaceStore';
import { personsStore } from '../registry/personsStore';
import { placesStore } from '../registry/placesStore';
import { viewportCenter } from '../model/stageSize';
import { getTheme } from '../ui/theme';
import { THEMES } from '../ui/themes';
import { applyThreadEffect } from '../threads/applyThreadEffect';
import { threadStyleStore } from '../threads/threadStyleStore';
import { appendElements } from '../model/boardOps';
import { activeBoard } from '../registry/insertCards';

/** The horizontal gap between a person card and a place card put side by side. */
export const LINKED_CARD_GAP = 60;

export const ALREADY_LINKED_MESSAGE = 'Już połączone na aktywnej tablicy.';
export const LINKED_MESSAGE = 'Połączono nitką na aktywnej tablicy.';
export const LINK_FAILED_MESSAGE = 'Nie udało się powiązać — otwórz tablicę quovr i spróbuj ponownie.';

export type LinkedCardsResult =
  | { ok: false }
  | { ok: true; personCardId: string; placeCardId: string; created: number; already: boolean };

/** The topmost card of the kind for the record: the greatest z, a later element winning a tie. */
function topmostCard(elements: readonly CardElement[], match: (element: CardElement) => boolean): CardElement | null {
  let found: CardElement | null = null;
  for (const element of elements) if (match(element) && (found === null || element.z >= found.z)) found = element;
  return found;
}

function centred<T extends CardElement>(element: T, centre: Point): T {
  return { ...element, x: centre.x - element.width / 2, y: centre.y - element.height / 2 };
}

/** Joins both ends' cards with an item-less thread when one exists either way. */
function threadBetween(elements: readonly BoardElement[], a: string, b: string): BoardElement | undefined {
  return elements.find(
    (element) =>
      element.kind === 'connection' &&
      element.fromItem === undefined &&
      element.toItem === undefined &&
      ((element.fromId === a && element.toId === b) || (element.fromId === b && element.toId === a)),
  );
}

export function placeLinkedCards(personId: string, placeId: string): LinkedCardsResult {
  const board = activeBoard();
  if (!board || !getOwn(personsStore.getState().persons, personId) || !getOwn(placesStore.getState().places, placeId)) {
    return { ok: false };
  }
  const cards = board.elements.filter((element): element is CardElement => element.kind !== 'connection');
  const existingPerson = topmostCard(cards, (e) => e.kind === 'person' && e.personId === personId);
  const existingPlace = topmostCard(cards, (e) => e.kind === 'placeCard' && e.placeId === placeId);
  const c = viewportCenter(board.viewport);
  const made: CardElement[] = [];

  let personCard = existingPerson;
  if (!personCard) {
    const card = newPersonCard(c, personId);
    const centre = existingPlace
      ? { x: existingPlace.x - LINKED_CARD_GAP - card.width / 2, y: existingPlace.y + existingPlace.height / 2 }
      : { x: c.x - 150, y: c.y };
    personCard = centred(card, centre);
    made.push(personCard);
  }
  let placeCard = existingPlace;
  if (!placeCard) {
    const card = newPlaceCard(c, placeId);
    const centre = existingPerson
      ? {
          x: existingPerson.x + existingPerson.width + LINKED_CARD_GAP + card.width / 2,
          y: existingPerson.y + existingPerson.height / 2,
        }
      : { x: Math.max(c.x + 150, personCard.x + personCard.width + LINKED_CARD_GAP + 130), y: c.y };
    placeCard = centred(card, centre);
    made.push(placeCard);
  }

  const workspace = workspaceStore.getState();
  if (made.length === 0) {
    const thread = threadBetween(board.elements, personCard.id, placeCard.id);
    if (thread) {
      workspace.setSelection([thread.id]);
      return { ok: true, personCardId: personCard.id, placeCardId: placeCard.id, created: 0, already: true };
    }
  }
  const style = threadStyleStore.getState();
  const thread = newConnection(personCard.id, placeCard.id, style.color ?? THEMES[getTheme()].connection.color, style.width);
  // The new cards, then the thread above them.
  workspace.changeBoard((current) => appendElements(current, [...made, thread]), { boardId: board.id });
  workspaceStore
    .getState()
    .setSelection(made.length > 0 ? made.map((card) => card.id) : [personCard.id, placeCard.id]);
  return { ok: true, personCardId: personCard.id, placeCardId: placeCard.id, created: made.length, already: false };
}

/** Links the picked record with `linkTo` by a thread on the active board, telling the user how it went. */
export function linkPersonPlace(kind: 'person' | 'place', picked: string, linkTo: string): boolean {
  const [personId, placeId] = kind === 'person' ? [picked, linkTo] : [linkTo, picked];
  const result = placeLinkedCards(personId, placeId);
  const workspace = workspaceStore.getState();
  if (!result.ok) {
    workspace.toast('error', LINK_FAILED_MESSAGE);
    return false;
  }
  if (result.already) {
    workspace.toast('info', ALREADY_LINKED_MESSAGE);
  } else {
    workspace.toast('info', LINKED_MESSAGE);
    applyThreadEffect({ id: result.personCardId }, { id: result.placeCardId });
  }
  return true;
}
