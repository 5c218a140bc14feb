// Where threads may attach to an element: its anchors, points 12 units inside
// its border, or else the pin point at its top centre.
import { localToWorld, pinPoint, type RotatedRect } from '../model/boardGeometry';
import type { AnchorName, BoardElement, BoardElementKind, CardElement, Point } from '../model/boardRecords';

/** Every anchor in the canonical order. */
export const ANCHOR_IDS: readonly AnchorName[] = Object.freeze(['nw', 'n', 'ne', 'e', 'se', 's', 'sw', 'w']);
export const ANCHOR_INSET = 12;

const NO_ANCHOR_KINDS = new Set<BoardElementKind>(['connection', 'mapWindow', 'timelineWindow']);

/** Threads, map windows and timeline windows carry no anchors. */
export function takesAnchors(kind: BoardElementKind): boolean {
  return !NO_ANCHOR_KINDS.has(kind);
}

/** The anchor's point in the element's own frame. */
export function anchorLocal(element: Pick<RotatedRect, 'width' | 'height'>, id: string): Point {
  const x = id.includes('w') ? ANCHOR_INSET : id.includes('e') ? element.width - ANCHOR_INSET : element.width / 2;
  const y = id.includes('n') ? ANCHOR_INSET : id.includes('s') ? element.height - ANCHOR_INSET : element.height / 2;
  return { x, y };
}

export function anchorPoint(element: RotatedRect, id: string): Point {
  return localToWorld(element, anchorLocal(element, id));
}

type Anchored = RotatedRect & Pick<CardElement, 'anchors'>;

/** The element's anchor nearest to the point; the earlier one in its list on equal distance. */
export function nearestAnchor(element: Anchored, point: Point): AnchorName | null {
  let best: AnchorName | null = null;
  let bestDistance = Infinity;
  for (const id of element.anchors ?? []) {
    const p = anchorPoint(element, id);
    const distance = (p.x - point.x) ** 2 + (p.y - point.y) ** 2;
    if (distance < bestDistance) {
      best = id;
      bestDistance = distance;
    }
  }
  return best;
}

/** Where a thread coming from `point` attaches: its nearest anchor, else the pin point. */
export function threadPinPoint(element: Anchored, point: Point): Point {
  const anchor = nearestAnchor(element, point);
  return anchor === null ? pinPoint(element) : anchorPoint(element, anchor);
}

export function elementCentre(element: RotatedRect): Point {
  return localToWorld(element, { x: element.width / 2, y: element.height / 2 });
}

/**
 * The element with the given anchors, stored in canonical order without
 * repeats; null or none removes them. Kinds without anchors stay unchanged,
 * and so does an element that already has exactly these.
 */
export function withAnchors<E extends BoardElement>(element: E, ids: readonly string[] | null): E {
  if (!takesAnchors(element.kind) || element.kind === 'connection') return element;
  const wanted = ids === null ? [] : ANCHOR_IDS.filter((id) => ids.includes(id));
  const current = element.anchors;
  if (wanted.length === 0) {
    if (current === undefined) return element;
    const { anchors: _removed, ...rest } = element;
    return rest as E;
  }
  if (current !== undefined && current.length === wanted.length && current.every((id, i) => id === wanted[i])) {
    return element;
  }
  return { ...element, anchors: wanted };
}
