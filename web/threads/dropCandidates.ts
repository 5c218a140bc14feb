// Where a thread being dragged from a person or a place would mean something:
// the cards, place pins and place-like map shapes offered as drop targets.
import { caseMap } from '../model/boardTree';
import type { BoardElement, CardElement, MapWindowElement, Point } from '../model/boardRecords';
import type { WindowContext } from '../registry/links/relations';
import { placeIdOfItem } from '../registry/links/resolveEndpoint';
import { windowContentRect } from '../cards/windowFrames';
import { windowItemAnchor } from '../cards/windowItems';
import { threadEndPoint } from './threadEndPoint';

export type ThreadEndKind = 'person' | 'place';

export interface ItemCandidate {
  /** The window. */
  id: string;
  item: string;
  p: Point;
}

export interface DropCandidates {
  cards: CardElement[];
  pins: ItemCandidate[];
  shapes: ItemCandidate[];
}

const PLACE_SHAPE_KINDS = new Set(['area', 'marker']);

function placeShapes(window: MapWindowElement, context: WindowContext) {
  const map = caseMap(context.maps, window.mapId, context.caseId);
  return (map?.shapes ?? []).filter((shape) => PLACE_SHAPE_KINDS.has(shape.kind));
}

/** A place pin in a map window, or an area or marker of the window's map. */
export function isPlaceItem(element: BoardElement, item: string, context: WindowContext): boolean {
  if (element.kind !== 'mapWindow') return false;
  if (placeIdOfItem(item) !== null) return true;
  return placeShapes(element, context).some((shape) => shape.id === item);
}

export function threadEndKind(element: BoardElement, item: string | undefined, context: WindowContext): ThreadEndKind | null {
  if (item === undefined) return element.kind === 'person' ? 'person' : element.kind === 'placeCard' ? 'place' : null;
  return isPlaceItem(element, item, context) ? 'place' : null;
}

/** A place for a person, a person for a place. */
export function isDropCandidate(
  kind: ThreadEndKind,
  element: BoardElement,
  item: string | undefined,
  context: WindowContext,
): boolean {
  if (item === undefined) {
    return (kind === 'person' && element.kind === 'placeCard') || (kind === 'place' && element.kind === 'person');
  }
  return kind === 'person' && isPlaceItem(element, item, context);
}

export function dropCandidates(
  kind: ThreadEndKind,
  elements: readonly BoardElement[],
  context: WindowContext,
): DropCandidates {
  const cards = elements.filter(
    (element): element is CardElement => element.kind !== 'connection' && isDropCandidate(kind, element, undefined, context),
  );
  const pins: ItemCandidate[] = [];
  const shapes: ItemCandidate[] = [];
  if (kind !== 'person') return { cards, pins, shapes };
  const located = Object.values(context.places).filter((place) => place.location);
  for (const element of elements) {
    if (element.kind !== 'mapWindow') continue;
    for (const place of located) {
      const item = `place:${place.id}`;
      const end = threadEndPoint(element, item, context);
      if (!end.missing) pins.push({ id: element.id, item, p: end.p });
    }
    const content = windowContentRect(element, context.theme);
    for (const shape of placeShapes(element, context)) {
      const anchor = windowItemAnchor(element, shape.id, context);
      if (anchor === null || anchor.x < 0 || anchor.y < 0 || anchor.x > content.width || anchor.y > content.height) continue;
      shapes.push({ id: element.id, item: shape.id, p: threadEndPoint(element, shape.id, context).p });
    }
  }
  return { cards, pins, shapes };
}
