// What a new thread means between event, person and place cards.
import type { Board, ConnectionElement } from '../model/boardRecords';
import { getOwn } from '../model/recordHelpers';
import type { CaseEvent } from '../model/registryRecords';
import { elementsByIdOf } from '../registry/links/threadEnds';
import { placeIdOfItem } from '../registry/links/resolveEndpoint';
import type { ThreadEnd } from '../model/threadEnds';

export type ThreadEndInfo = { person: string } | { place: string } | { event: string } | Record<string, never>;

/** What an end stands for: a person, a place (card or pin in a map window), an event, or nothing. */
export function threadEndInfo(board: Board, end: ThreadEnd): ThreadEndInfo {
  const element = elementsByIdOf(board.elements).get(end.id);
  if (!element || element.kind === 'connection') return {};
  if (end.item !== undefined) {
    const placeId = element.kind === 'mapWindow' ? placeIdOfItem(end.item) : null;
    return placeId === null ? {} : { place: placeId };
  }
  switch (element.kind) {
    case 'person':
      return { person: element.personId };
    case 'placeCard':
      return { place: element.placeId };
    case 'eventCard':
      return { event: element.eventId };
    default:
      return {};
  }
}

export type ThreadEffect =
  | { kind: 'eventPerson'; eventId: string; personId: string }
  | { kind: 'eventPlace'; eventId: string; placeId: string }
  | { kind: 'stay'; personId: string; placeId: string };

/**
 * An event end decides: its person or place on the other end is added to the
 * event of the board's case. Without an event end, a person and a place mean
 * a stay. Anything else means nothing.
 */
export function threadEffect(
  board: Board,
  a: ThreadEnd,
  b: ThreadEnd,
  events: Readonly<Record<string, CaseEvent>>,
): ThreadEffect | null {
  const infoA = threadEndInfo(board, a);
  const infoB = threadEndInfo(board, b);
  for (const [first, other] of [
    [infoA, infoB],
    [infoB, infoA],
  ] as const) {
    if (!('event' in first)) continue;
    const event = getOwn(events, first.event);
    if (!event || event.caseId !== board.caseId) return null;
    if ('person' in other) return { kind: 'eventPerson', eventId: event.id, personId: other.person };
    if ('place' in other) return { kind: 'eventPlace', eventId: event.id, placeId: other.place };
    return null;
  }
  if ('person' in infoA && 'place' in infoB) return { kind: 'stay', personId: infoA.person, placeId: infoB.place };
  if ('place' in infoA && 'person' in infoB) return { kind: 'stay', personId: infoB.person, placeId: infoA.place };
  return null;
}

/** The thread joining exactly these two ends, in either direction. */
export function findThread(board: Board, a: ThreadEnd, b: ThreadEnd): ConnectionElement | undefined {
  for (const element of board.elements) {
    if (element.kind !== 'connection') continue;
    const forward = element.fromId === a.id && element.fromItem === a.item && element.toId === b.id && element.toItem === b.item;
    const backward = element.fromId === b.id && element.fromItem === b.item && element.toId === a.id && element.toItem === a.item;
    if (forward || backward) return element;
  }
  return undefined;
}
