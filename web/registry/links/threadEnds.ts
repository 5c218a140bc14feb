// What the ends of a board thread stand for across documents: a board
// element, or an item shown inside a map or timeline window on the board.
import type { Board, BoardElement, MapWindowElement } from '../../model/boardRecords';
import type { LinkEndpoint } from '../../model/registryRecords';
import { placeIdOfItem } from './resolveEndpoint';

export type ElementsById = ReadonlyMap<string, BoardElement>;

const indexes = new WeakMap<readonly BoardElement[], ElementsById>();

/** The board's elements by id, built once per element list. */
export function elementsByIdOf(elements: readonly BoardElement[]): ElementsById {
  let index = indexes.get(elements);
  if (!index) {
    index = new Map(elements.map((element) => [element.id, element]));
    indexes.set(elements, index);
  }
  return index;
}

/** The endpoint a thread end stands for; null for a missing element or a thread. */
export function connectionEndRef(
  board: Pick<Board, 'id'>,
  elementsById: ElementsById,
  elementId: string,
  item?: string,
): LinkEndpoint | null {
  const element = elementsById.get(elementId);
  if (!element || element.kind === 'connection') return null;
  if (item !== undefined && element.kind === 'mapWindow') {
    return { type: 'mapShape', docId: element.mapId, itemId: item };
  }
  if (item !== undefined && element.kind === 'timelineWindow') {
    return { type: 'timelineEvent', docId: element.timelineId, itemId: item };
  }
  return { type: 'boardElement', docId: board.id, itemId: elementId };
}

/** The map window holding a thread end that is a place pin inside it. */
export function placePinWindow(
  elementsById: ElementsById,
  elementId: string,
  item?: string,
): MapWindowElement | undefined {
  if (item === undefined || placeIdOfItem(item) === null) return undefined;
  const element = elementsById.get(elementId);
  return element?.kind === 'mapWindow' ? element : undefined;
}
