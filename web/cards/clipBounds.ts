// Bounds of a clipped group: the clip box, not the content drawn inside it.
import type Konva from 'konva';

interface ClientRectConfig {
  skipTransform?: boolean;
  relativeTo?: Konva.Container;
}

/** The smallest axis-aligned rectangle around the box's corners through the node's transform. */
export function clipRect(node: Konva.Group, width: number, height: number, config?: ClientRectConfig) {
  if (config?.skipTransform) return { x: 0, y: 0, width, height };
  const transform = node.getAbsoluteTransform(config?.relativeTo);
  const corners = [
    { x: 0, y: 0 },
    { x: width, y: 0 },
    { x: width, y: height },
    { x: 0, y: height },
  ].map((corner) => transform.point(corner));
  const xs = corners.map((corner) => corner.x);
  const ys = corners.map((corner) => corner.y);
  const x = Math.min(...xs);
  const y = Math.min(...ys);
  return { x, y, width: Math.max(...xs) - x, height: Math.max(...ys) - y };
}

/** Makes the group answer every bounds question with its clip box (0, 0, width, height). */
export function boundToClip(node: Konva.Group, width: number, height: number): void {
  node.getClientRect = (config?: ClientRectConfig) => clipRect(node, width, height, config);
}
