// Named points and keys of an element that other parts of the page use.
import { localToWorld, type RotatedRect } from '../model/boardGeometry';
import type { Point } from '../model/boardRecords';
import { endpointKey } from '../registry/links/endpointKey';

/** The key under which the focus highlight knows a board element. */
export function elementFocusKey(boardId: string | null | undefined, elementId: string): string {
  return endpointKey({ type: 'boardElement', docId: boardId ?? '', itemId: elementId });
}

/** Where the element's note tooltips appear: its local point (width − 4, 24) on the board. */
export function badgePoint(element: RotatedRect): Point {
  return localToWorld(element, { x: element.width - 4, y: 24 });
}
