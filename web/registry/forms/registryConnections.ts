// The persons a place is connected with and the places a person is connected
// with, gathered from threads and links of every case and from case events
// shown on boards.
import type { Board, BoardElement } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import type { LinkEndpoint } from '../../model/registryRecords';
import { caseRelations, relationsOf, type RelationSources } from '../links/relations';
import { placeIdOfItem } from '../links/resolveEndpoint';

export type RegistryKind = 'person' | 'place';

export interface RegistryConnection {
  /** Where the jump goes. */
  ref: LinkEndpoint;
  /** The connected person (for a place) or place (for a person). */
  otherId: string;
  /** "<case name> › <board name>", "?" for an unknown case. */
  where: string;
}

/** The place id of a place pin endpoint (a map item place:<id>), else null. */
export function endpointPlaceId(endpoint: LinkEndpoint): string | null {
  return endpoint.type === 'mapShape' ? placeIdOfItem(endpoint.itemId) : null;
}

const elementRef = (board: Pick<Board, 'id'>, element: Pick<BoardElement, 'id'>): LinkEndpoint => ({
  type: 'boardElement',
  docId: board.id,
  itemId: element.id,
});

/** The board element an endpoint names, with its board. */
function elementAt(endpoint: LinkEndpoint, boards: RelationSources['boards']): { board: Board; element: BoardElement } | null {
  if (endpoint.type !== 'boardElement') return null;
  const board = getOwn(boards, endpoint.docId);
  const element = board?.elements.find((candidate) => candidate.id === endpoint.itemId);
  return board && element ? { board, element } : null;
}

const isCardOf = (kind: RegistryKind, id: string, element: BoardElement): boolean =>
  kind === 'person' ? element.kind === 'person' && element.personId === id : element.kind === 'placeCard' && element.placeId === id;

/**
 * The record's connections: (1) threads and links from its cards to cards or
 * place pins of the other kind, (2) event cards whose event joins it with the
 * other kind, (3) for a place, relations between its pins and person cards.
 * Each pair of connected record and board counts once.
 */
export function registryConnections(
  kind: RegistryKind,
  recordId: string,
  sources: RelationSources,
  caseNames: Readonly<Record<string, string>>,
): RegistryConnection[] {
  const rows: RegistryConnection[] = [];
  const seen = new Set<string>();
  const add = (otherId: string, board: Board, ref: LinkEndpoint): void => {
    const pair = `${otherId}\n${board.id}`;
    if (seen.has(pair)) return;
    seen.add(pair);
    rows.push({ ref, otherId, where: `${getOwn(caseNames, board.caseId) ?? '?'} › ${board.name}` });
  };
  const boards = Object.values(sources.boards);

  for (const board of boards) {
    const cards = board.elements.filter((element) => isCardOf(kind, recordId, element));
    if (cards.length === 0) continue;
    const relations = caseRelations(board.caseId, sources);
    for (const card of cards) {
      for (const { other } of relationsOf(relations, elementRef(board, card))) {
        const pinnedPlace = endpointPlaceId(other);
        if (kind === 'person' && pinnedPlace !== null) {
          add(pinnedPlace, board, other);
          continue;
        }
        const found = elementAt(other, sources.boards);
        if (!found) continue;
        if (kind === 'place' && found.element.kind === 'person') add(found.element.personId, found.board, other);
        if (kind === 'person' && found.element.kind === 'placeCard') add(found.element.placeId, found.board, other);
      }
    }
  }

  if (sources.events) {
    for (const board of boards) {
      for (const element of board.elements) {
        if (element.kind !== 'eventCard') continue;
        const event = getOwn(sources.events, element.eventId);
        if (!event || event.caseId !== board.caseId || event.placeId === null) continue;
        const ref = elementRef(board, element);
        if (kind === 'person' && event.personIds.includes(recordId)) add(event.placeId, board, ref);
        if (kind === 'place' && event.placeId === recordId) for (const personId of event.personIds) add(personId, board, ref);
      }
    }
  }

  if (kind === 'place') {
    const cases = new Set(boards.map((board) => board.caseId));
    for (const caseId of cases) {
      for (const relation of caseRelations(caseId, sources)) {
        for (const [pin, other] of [
          [relation.a, relation.b],
          [relation.b, relation.a],
        ]) {
          if (endpointPlaceId(pin) !== recordId) continue;
          const found = elementAt(other, sources.boards);
          if (found?.element.kind === 'person') add(found.element.personId, found.board, other);
        }
      }
    }
  }
  return rows;
}
