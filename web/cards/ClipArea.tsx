// A group whose drawing is clipped to its box and whose bounds are that box,
// so a window's bounds never grow with the map or timeline drawn inside it.
import type Konva from 'konva';
import { useCallback, type ReactNode } from 'react';
import { Group } from 'react-konva';

interface ClientRectConfig {
  skipTransform?: boolean;
  relativeTo?: Konva.Container;
}

/** The smallest axis-aligned rectangle around the box's corners through the node's transform. */
function clipRect(node: Konva.Group, width: number, height: number, config?: ClientRectConfig) {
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

interface ClipAreaProps {
  x: number;
  y: number;
  width: number;
  height: number;
  name?: string;
  children?: ReactNode;
}

export function ClipArea({ x, y, width, height, name, children }: ClipAreaProps) {
  const attach = useCallback(
    (node: Konva.Group | null) => {
      if (node === null) return;
      node.getClientRect = (config?: ClientRectConfig) => clipRect(node, width, height, config);
    },
    [width, height],
  );
  return (
    <Group ref={attach} x={x} y={y} name={name} clipX={0} clipY={0} clipWidth={width} clipHeight={height}>
      {children}
    </Group>
  );
}
