// Threads and the hanging note of a cork card: a thread from below hangs on
// the note, not on the card, and the note's outline hides the thread.
import { localToWorld, pinPoint, type RotatedRect } from '../model/boardGeometry';
import type { CardElement, Point } from '../model/boardRecords';
import type { TuckedNoteGeometry } from '../cards/noteHeightStore';
import { anchorPoint, nearestAnchor } from './anchors';

type Anchored = RotatedRect & Pick<CardElement, 'anchors'>;

const radians = (degrees: number): number => (degrees * Math.PI) / 180;

/** 5 units above the lower end of the note's centre line, on the board. */
export function tuckedNoteAttachPoint(element: RotatedRect, geometry: TuckedNoteGeometry): Point {
  const a = radians(geometry.angle);
  const r = geometry.height - 5;
  return localToWorld(element, { x: element.width / 2 - r * Math.sin(a), y: geometry.top + r * Math.cos(a) });
}

/** The point lies below the element's lower edge, in the element's own frame. */
export function isBelowElement(element: RotatedRect, point: Point): boolean {
  const b = radians(-element.rotation);
  const dx = point.x - element.x;
  const dy = point.y - element.y;
  return dx * Math.sin(b) + dy * Math.cos(b) > element.height;
}

/**
 * Where a thread coming from `other` attaches to an element that may have a
 * hanging note: on the note when its nearest anchor is `s`, or when it has
 * no anchors and the other point lies below it; else at the anchor or the pin.
 */
export function noteAwareAttachPoint(element: Anchored, other: Point, geometry: TuckedNoteGeometry | undefined): Point {
  const anchor = nearestAnchor(element, other);
  if (geometry !== undefined && (anchor === 's' || (anchor === null && isBelowElement(element, other)))) {
    return tuckedNoteAttachPoint(element, geometry);
  }
  return anchor === null ? pinPoint(element) : anchorPoint(element, anchor);
}

/** The note's four corners on the board. */
export function tuckedNoteOutline(element: RotatedRect, geometry: TuckedNoteGeometry): Point[] {
  const a = radians(geometry.angle);
  const cos = Math.cos(a);
  const sin = Math.sin(a);
  const half = geometry.width / 2;
  const corners = [
    { x: -half, y: 0 },
    { x: half, y: 0 },
    { x: half, y: geometry.height },
    { x: -half, y: geometry.height },
  ];
  return corners.map((c) =>
    localToWorld(element, { x: element.width / 2 + c.x * cos - c.y * sin, y: geometry.top + c.x * sin + c.y * cos }),
  );
}
