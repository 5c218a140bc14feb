// Two persons who share a phone number, joined on the active board by a
// thread labelled with that number.
import { appendElements, patchElement } from '../../model/boardOps';
import { activeBoard } from '../insertCards';
import { addConnection } from '../../model/threadEnds';
import type { Board, PersonCardElement } from '../../model/boardRecords';
import { newPersonCard } from '../../model/elementFactories';
import { workspaceStore } from '../../model/workspaceStore';
import { viewportCenter } from '../../model/stageSize';
import { getTheme } from '../../ui/theme';
import { THEMES } from '../../ui/themes';

/** The gap between the first person's card and a second card put beside it. */
export const PHONE_CARD_GAP = 40;

export type PhoneConnectResult = 'no-board' | 'exists' | 'connected';

export const PHONE_CONNECT_MESSAGES: Readonly<Record<PhoneConnectResult, { kind: 'info' | 'error'; text: string }>> = {
  'no-board': { kind: 'error', text: 'Otwórz tablicę, aby połączyć karty nitką.' },
  exists: { kind: 'info', text: 'Te karty są już połączone nitką.' },
  connected: { kind: 'info', text: 'Połączono nitką z numerem.' },
};

/** The first card of the person on the board, in element order. */
export function findPersonCard(board: Pick<Board, 'elements'>, personId: string): PersonCardElement | null {
  for (const element of board.elements) if (element.kind === 'person' && element.personId === personId) return element;
  return null;
}

const isJoined = (board: Board, a: string, b: string): boolean =>
  board.elements.some(
    (element) =>
      element.kind === 'connection' &&
      ((element.fromId === a && element.toId === b) || (element.fromId === b && element.toId === a)),
  );

/**
 * Joins the two persons' cards on the active board with a thread labelled
 * with the number, making the missing cards, in one undo step.
 */
export function connectPersonsByPhone(personId: string, otherId: string, number: string): PhoneConnectResult {
  const board = activeBoard();
  if (!board) return 'no-board';
  const first = findPersonCard(board, personId);
  const second = findPersonCard(board, otherId);
  if (first && second && isJoined(board, first.id, second.id)) return 'exists';

  let result: PhoneConnectResult = 'exists';
  workspaceStore.getState().changeBoard(
    (current) => {
      const made: PersonCardElement[] = [];
      let firstCard = first;
      if (!firstCard) {
        const centre = viewportCenter(current.viewport);
        const card = newPersonCard(centre, personId, 'basic');
        firstCard = { ...card, x: centre.x - card.width / 2, y: centre.y - card.height / 2 };
        made.push(firstCard);
      }
      // The second person may be the first one: then the card just made serves both ends.
      let secondCard = second ?? (otherId === personId ? firstCard : null);
      if (!secondCard) {
        secondCard = newPersonCard({ x: firstCard.x + firstCard.width + PHONE_CARD_GAP, y: firstCard.y }, otherId, 'basic');
        made.push(secondCard);
      }
      const withCards = made.length > 0 ? appendElements(current, made) : current;
      const withThread = addConnection(withCards, { id: firstCard.id }, { id: secondCard.id }, THEMES[getTheme()].connection.color);
      if (withThread === withCards) return withCards;
      result = 'connected';
      const thread = withThread.elements[withThread.elements.length - 1];
      return patchElement(withThread, thread.id, { label: number });
    },
    { boardId: board.id },
  );
  return result;
}
