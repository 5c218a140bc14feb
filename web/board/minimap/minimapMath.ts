// How board content and the visible area map into the minimap's box.
// Pure arithmetic; the minimap view draws and pans with it.
import { rotatedBounds, type BoardRect } from '../../model/boardGeometry';
import type { BoardElement, BoardViewport, CardElement, Point } from '../../model/boardRecords';
import type { StageSize } from '../../model/stageSize';

export type Rect = BoardRect;

export interface MinimapTransform {
  scale: number;
  offset: Point;
}

export const MINIMAP_SIZE: Readonly<StageSize> = Object.freeze({ width: 160, height: 100 });

/** The board area the stage shows. */
export function visibleWorldRect(viewport: BoardViewport, stage: StageSize): Rect {
  return {
    x: -viewport.x / viewport.scale,
    y: -viewport.y / viewport.scale,
    width: stage.width / viewport.scale,
    height: stage.height / viewport.scale,
  };
}

/** The smallest rectangle holding both. */
export function unionRect(a: Rect, b: Rect): Rect {
  const x = Math.min(a.x, b.x);
  const y = Math.min(a.y, b.y);
  return {
    x,
    y,
    width: Math.max(a.x + a.width, b.x + b.width) - x,
    height: Math.max(a.y + a.height, b.y + b.height) - y,
  };
}

/** Content and visible area together fill the box, centred, with the aspect ratio kept. */
export function minimapTransform(content: Rect, visible: Rect, size: StageSize = MINIMAP_SIZE): MinimapTransform {
  const u = unionRect(content, visible);
  const scale = Math.min(size.width / Math.max(u.width, 1), size.height / Math.max(u.height, 1));
  return {
    scale,
    offset: {
      x: (size.width - u.width * scale) / 2 - u.x * scale,
      y: (size.height - u.height * scale) / 2 - u.y * scale,
    },
  };
}

export function minimapToWorld(point: Point, t: MinimapTransform): Point {
  return { x: (point.x - t.offset.x) / t.scale, y: (point.y - t.offset.y) / t.scale };
}

export function worldToMinimap(rect: Rect, t: MinimapTransform): Rect {
  return {
    x: rect.x * t.scale + t.offset.x,
    y: rect.y * t.scale + t.offset.y,
    width: rect.width * t.scale,
    height: rect.height * t.scale,
  };
}

/** The union of the cards' turned bounding boxes, or null for no cards. */
export function contentBounds(cards: readonly CardElement[]): Rect | null {
  let bounds: Rect | null = null;
  for (const card of cards) {
    const box = rotatedBounds(card);
    bounds = bounds === null ? box : unionRect(bounds, box);
  }
  return bounds;
}

export interface MinimapShapes {
  content: Rect | null;
  /** One closed rectangle per card over its turned bounding box, as an SVG path. */
  path: string;
}

let cachedElements: readonly BoardElement[] | null = null;
let cachedShapes: MinimapShapes = { content: null, path: '' };

/** The cards' outline and bounds; the same result object while the elements list is the same. */
export function minimapShapes(elements: readonly BoardElement[]): MinimapShapes {
  if (elements === cachedElements) return cachedShapes;
  const cards = elements.filter((element): element is CardElement => element.kind !== 'connection');
  let path = '';
  for (const card of cards) {
    const box = rotatedBounds(card);
    path += `M${box.x} ${box.y}h${box.width}v${box.height}h${-box.width}z`;
  }
  cachedElements = elements;
  cachedShapes = { content: contentBounds(cards), path };
  return cachedShapes;
}
