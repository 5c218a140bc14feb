// The hidden-note icon at a card's top-right corner; hovering it shows the
// note as a tooltip over the canvas.
import { useEffect, useRef } from 'react';
import { Group, Line, Path, Rect } from 'react-konva';
import type { Point } from '../model/boardRecords';
import { FAST_DRAW, shadow } from './cardLooks';
import type { NoteHover } from './elementContext';

interface NoteBadgeProps {
  text: string;
  x: number;
  y: number;
  worldAt: () => Point;
  onHover: (hover: NoteHover | null) => void;
}

export function NoteBadge({ text, x, y, worldAt, onHover }: NoteBadgeProps) {
  const latest = useRef(onHover);
  latest.current = onHover;
  useEffect(() => () => latest.current(null), []);
  return (
    <Group
      name="note-badge"
      x={x}
      y={y}
      onMouseEnter={() => onHover({ text, at: worldAt() })}
      onMouseLeave={() => onHover(null)}
    >
      <Rect width={20} height={20} fill="transparent" />
      <Path
        data="M3 1 H13 L18 6 V19 H3 Z"
        fill="#fff8c4"
        stroke="#6b5a1e"
        {...FAST_DRAW}
        strokeWidth={1.2}
        {...shadow('#000', 3, 0, 0, 0.3)}
      />
      <Path data="M13 1 V6 H18" stroke="#6b5a1e" strokeWidth={1.2} fill="#e6d98a" {...FAST_DRAW} />
      <Line points={[6, 10, 15, 10]} stroke="#6b5a1e" strokeWidth={1} />
      <Line points={[6, 13, 15, 13]} stroke="#6b5a1e" strokeWidth={1} />
      <Line points={[6, 16, 12, 16]} stroke="#6b5a1e" strokeWidth={1} />
    </Group>
  );
}
