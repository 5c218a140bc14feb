// The ⊕ handle beside the selected element, from which a thread is dragged.
import type Konva from 'konva';
import { useEffect, useRef } from 'react';
import { Circle, Group, Line } from 'react-konva';
import { localToWorld } from '../model/boardGeometry';
import type { CardElement } from '../model/boardRecords';

export const HANDLE_TITLE = 'Przeciągnij, aby poprowadzić nitkę';

interface ThreadHandleProps {
  el: CardElement;
  scale: number;
  accent: string;
  /** Space held or panning: the handle does not listen. */
  disabled: boolean;
  onDown: (event: Konva.KonvaEventObject<MouseEvent>) => void;
}

function setContainerHint(container: HTMLElement | null | undefined, on: boolean): void {
  if (!container) return;
  container.style.cursor = on ? 'crosshair' : '';
  if (on) container.title = HANDLE_TITLE;
  else container.removeAttribute('title');
}

export function ThreadHandle({ el, scale, accent, disabled, onDown }: ThreadHandleProps) {
  const at = localToWorld(el, { x: el.width / 2 + 11 + 12 / scale, y: 12 });
  /** The canvas container while the pointer is over the handle. */
  const hinted = useRef<HTMLElement | null>(null);
  const clearHint = (): void => {
    setContainerHint(hinted.current, false);
    hinted.current = null;
  };
  useEffect(() => clearHint, []);
  return (
    <Group
      name="string-handle"
      x={at.x}
      y={at.y}
      scaleX={1 / scale}
      scaleY={1 / scale}
      listening={!disabled}
      onMouseEnter={(event) => {
        hinted.current = event.target.getStage()?.container() ?? null;
        setContainerHint(hinted.current, true);
      }}
      onMouseLeave={clearHint}
      onMouseDown={(event) => {
        if (disabled || event.evt.button !== 0) return;
        event.cancelBubble = true;
        event.evt.preventDefault();
        onDown(event);
      }}
    >
      <Circle
        radius={7}
        fill={accent}
        stroke="#ffffff"
        strokeWidth={1.5}
        hitStrokeWidth={8}
        shadowColor="#000"
        shadowBlur={3}
        shadowOpacity={0.35}
        perfectDrawEnabled={false}
        shadowForStrokeEnabled={false}
      />
      <Line points={[-4, 0, 4, 0]} stroke="#ffffff" strokeWidth={1.75} lineCap="round" listening={false} />
      <Line points={[0, -4, 0, 4]} stroke="#ffffff" strokeWidth={1.75} lineCap="round" listening={false} />
    </Group>
  );
}
