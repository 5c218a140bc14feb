// What is drawn of a large map: only items whose box meets the viewport grown
// by a margin. The window is snapped to a coarse grid, so that while the view
// pans it changes only now and then and the drawn items stay as they are.
import type { Point } from '../model/boardRecords';
import type { MapShape } from '../model/registryRecords';
import { markerSize, textBoxSize } from './mapSymbols';
import { shapeBounds } from './mapView';

export interface FrameBox {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

/** The viewport grows by this much on every side before it is snapped. */
export const CULL_MARGIN = 256;
const CULL_SNAP = 256;

/** The viewport (its top-left corner at `origin` in the frame) grown and snapped outwards. */
export function cullWindow(origin: Point, width: number, height: number): FrameBox {
  return {
    left: Math.floor((origin.x - CULL_MARGIN) / CULL_SNAP) * CULL_SNAP,
    top: Math.floor((origin.y - CULL_MARGIN) / CULL_SNAP) * CULL_SNAP,
    right: Math.ceil((origin.x + width + CULL_MARGIN) / CULL_SNAP) * CULL_SNAP,
    bottom: Math.ceil((origin.y + height + CULL_MARGIN) / CULL_SNAP) * CULL_SNAP,
  };
}

export const boxesMeet = (a: FrameBox, b: FrameBox): boolean =>
  a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;

/** The box of projected points, grown by `margin` px. */
export function pointsBox(points: readonly Point[], project: (p: Point) => Point, margin: number): FrameBox {
  let left = Infinity;
  let top = Infinity;
  let right = -Infinity;
  let bottom = -Infinity;
  for (const p of points) {
    const q = project(p);
    if (q.x < left) left = q.x;
    if (q.y < top) top = q.y;
    if (q.x > right) right = q.x;
    if (q.y > bottom) bottom = q.y;
  }
  return { left: left - margin, top: top - margin, right: right + margin, bottom: bottom + margin };
}

/** Everything a shape draws, its symbols and strokes included, in the frame. */
export function shapeFrameBox(shape: MapShape, project: (p: Point) => Point): FrameBox {
  const bounds = shapeBounds(shape);
  const corners = Number.isFinite(bounds.minX)
    ? [{ x: bounds.minX, y: bounds.minY }, { x: bounds.maxX, y: bounds.maxY }]
    : [];
  switch (shape.kind) {
    case 'marker':
      return pointsBox(corners, project, 110 * markerSize(shape.size));
    case 'text': {
      const box = pointsBox(corners, project, 8);
      const { width, height } = textBoxSize(shape.text, shape.size);
      return { ...box, right: box.right + width, bottom: box.bottom + height };
    }
    case 'area':
      return pointsBox(corners, project, 8);
    default:
      return pointsBox(corners, project, shape.width + 16);
  }
}
