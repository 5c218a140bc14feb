// Where one end of a thread lies on the board.
import { localToWorld, pinPoint } from '../model/boardGeometry';
import type { CardElement, Point } from '../model/boardRecords';
import type { TuckedNoteGeometry } from '../cards/noteHeightStore';
import type { WindowContext } from '../registry/links/relations';
import { elementCentre, threadPinPoint } from './anchors';
import { noteAwareAttachPoint } from './hangingNote';
import { windowContentRect } from '../cards/windowFrames';
import { windowItemAnchor } from '../cards/windowItems';

export interface ThreadEndPoint {
  p: Point;
  /** The item is gone or not shown: the end lies at the window's centre and the thread is dashed. */
  missing: boolean;
}

const clamp = (value: number, low: number, high: number): number => Math.min(high, Math.max(low, value));

/** Where a thread's end lies on a card (not on an item inside a window): see `threadEndPoint`. */
export function plainEndPoint(element: CardElement, toward?: Point, hangingNote?: TuckedNoteGeometry): Point {
  if (toward === undefined) return pinPoint(element);
  if (hangingNote === undefined) return threadPinPoint(element, toward);
  return noteAwareAttachPoint(element, toward, hangingNote);
}

/**
 * The end's board point. A plain end lies at the pin point, or looking toward
 * `toward` at the nearest anchor or, from below, on the hanging note. An item
 * in a window lies at its point clamped into the window's content.
 */
export function threadEndPoint(
  element: CardElement,
  item: string | undefined,
  context: WindowContext,
  toward?: Point,
  hangingNote?: TuckedNoteGeometry,
): ThreadEndPoint {
  if (item === undefined || (element.kind !== 'mapWindow' && element.kind !== 'timelineWindow')) {
    return { p: plainEndPoint(element, toward, hangingNote), missing: false };
  }
  const anchor = windowItemAnchor(element, item, context);
  if (anchor === null) return { p: elementCentre(element), missing: true };
  const content = windowContentRect(element, context.theme);
  const local = {
    x: content.x + clamp(anchor.x, 0, content.width),
    y: content.y + clamp(anchor.y, 0, content.height),
  };
  return { p: localToWorld(element, local), missing: false };
}
