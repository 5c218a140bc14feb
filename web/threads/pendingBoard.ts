// Board geometry the threads need from the board canvas's own modules. Until
// those land, these stand-ins answer with the same names and meaning; the
// canvas's versions replace this file.
import type { RotatedRect } from '../board/boardGeometry';
import { localToWorld } from '../board/boardGeometry';
import { maxZ, withElements } from '../board/boardOps';
import type { Board, BoardElement, MapWindowElement, Point, TimelineWindowElement } from '../model/boardRecords';
import { newConnection } from '../model/elementFactories';
import type { WindowContext } from '../registry/links/relations';
import type { ThemeId } from '../shell/themes';

/** One end of a thread: an element, and for a thing shown inside a window its item. */
export interface ThreadEnd {
  id: string;
  item?: string;
}

export function sameEnd(a: ThreadEnd, b: ThreadEnd): boolean {
  return a.id === b.id && a.item === b.item;
}

/** Different elements, or two different items of one window. */
export function areDistinctEnds(a: ThreadEnd, b: ThreadEnd): boolean {
  return a.id !== b.id || (a.item !== undefined && b.item !== undefined && a.item !== b.item);
}

function joins(element: BoardElement, a: ThreadEnd, b: ThreadEnd): boolean {
  if (element.kind !== 'connection') return false;
  const from = { id: element.fromId, item: element.fromItem };
  const to = { id: element.toId, item: element.toItem };
  return (sameEnd(from, a) && sameEnd(to, b)) || (sameEnd(from, b) && sameEnd(to, a));
}

/** The board with a new thread on top, or the board itself for ends not distinct or already joined. */
export function addConnection(board: Board, from: ThreadEnd, to: ThreadEnd, color?: string, width?: number): Board {
  if (!areDistinctEnds(from, to) || board.elements.some((element) => joins(element, from, to))) return board;
  const thread = {
    ...newConnection(from.id, to.id, color, width),
    ...(from.item !== undefined ? { fromItem: from.item } : {}),
    ...(to.item !== undefined ? { toItem: to.item } : {}),
    z: maxZ(board) + 1,
  };
  return withElements(board, [...board.elements, thread]);
}

export interface Rect {
  x: number;
  y: number;
  width: number;
  height: number;
}

export function rotatedBounds(element: RotatedRect): Rect {
  const corners = [
    { x: 0, y: 0 },
    { x: element.width, y: 0 },
    { x: element.width, y: element.height },
    { x: 0, y: element.height },
  ].map((corner) => localToWorld(element, corner));
  const xs = corners.map((p) => p.x);
  const ys = corners.map((p) => p.y);
  const x = Math.min(...xs);
  const y = Math.min(...ys);
  return { x, y, width: Math.max(...xs) - x, height: Math.max(...ys) - y };
}

export function rectsOverlap(a: Rect, b: Rect): boolean {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

export function pointInElement(element: RotatedRect, point: Point): boolean {
  const angle = (-element.rotation * Math.PI) / 180;
  const dx = point.x - element.x;
  const dy = point.y - element.y;
  const lx = dx * Math.cos(angle) - dy * Math.sin(angle);
  const ly = dx * Math.sin(angle) + dy * Math.cos(angle);
  return lx >= 0 && lx <= element.width && ly >= 0 && ly <= element.height;
}

/** A hanging path [x0, y0, cx, cy, x1, y1]: the chord's midpoint lowered by sag × its length. */
export function sagCurve(a: Point, b: Point, sag = 0.15): number[] {
  const length = Math.hypot(b.x - a.x, b.y - a.y);
  return [a.x, a.y, (a.x + b.x) / 2, (a.y + b.y) / 2 + sag * length, b.x, b.y];
}

/** The point at t = 0.5 of a quadratic path. */
export function curveMidpoint(path: readonly number[]): Point {
  return {
    x: 0.25 * path[0] + 0.5 * path[2] + 0.25 * path[4],
    y: 0.25 * path[1] + 0.5 * path[3] + 0.25 * path[5],
  };
}

const WINDOW_FRAMES: Readonly<Record<ThemeId, { pad: number; caption: number }>> = {
  pd: { pad: 10, caption: 34 },
  crime: { pad: 14, caption: 34 },
};

export function windowContentRect(size: { width: number; height: number }, themeId: ThemeId): Rect {
  const { pad, caption } = WINDOW_FRAMES[themeId];
  return {
    x: pad,
    y: pad,
    width: Math.max(1, size.width - 2 * pad),
    height: Math.max(1, size.height - pad - caption),
  };
}

type WindowElement = MapWindowElement | TimelineWindowElement;

/** The item under a board point inside a window; none until the map and timeline hit tests land. */
export function windowItemAt(
  _element: WindowElement,
  _boardPoint: Point,
  _context: WindowContext,
  _options: { fills?: boolean } = {},
): string | undefined {
  return undefined;
}

/** Where threads meet an item in a window, in content coordinates; none until the map and timeline anchors land. */
export function windowItemAnchor(_element: WindowElement, _itemId: string, _context: WindowContext): Point | null {
  return null;
}
