// A group whose drawing is clipped to its box and whose bounds are that box,
// so a window's bounds never grow with the map or timeline drawn inside it.
import type Konva from 'konva';
import { useCallback, type ReactNode } from 'react';
import { Group } from 'react-konva';
import { boundToClip } from './clipBounds';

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
      boundToClip(node, width, height);
    },
    [width, height],
  );
  return (
    <Group ref={attach} x={x} y={y} name={name} clipX={0} clipY={0} clipWidth={width} clipHeight={height}>
      {children}
    </Group>
  );
}
