// A rubber stamp, tilted, framed twice, its text in bold Courier Prime.
import { Group, Rect } from 'react-konva';
import type { CardStamp } from '../model/boardRecords';
import { SpacedLine } from './SpacedLine';
import { cornerStampPlace, fitStamp, STAMP_COLORS, type Box } from './stamps';

interface StampViewProps {
  x: number;
  y: number;
  stamp: CardStamp;
  fontSize?: number;
  maxWidth?: number;
}

/** The stamp centred on (x, y). */
export function StampView({ x, y, stamp, fontSize = 20, maxWidth = Number.POSITIVE_INFINITY }: StampViewProps) {
  const fit = fitStamp(stamp.text, fontSize, maxWidth);
  const ink = STAMP_COLORS[stamp.color] ?? STAMP_COLORS.red;
  const left = -fit.width / 2;
  const top = -fit.height / 2;
  return (
    <Group x={x} y={y} rotation={-12} opacity={0.95} listening={false} name="stamp">
      <Rect x={left} y={top} width={fit.width} height={fit.height} fill="rgba(255,251,240,0.82)" cornerRadius={4} />
      <Rect x={left} y={top} width={fit.width} height={fit.height} stroke={ink} strokeWidth={3} cornerRadius={4} />
      <Rect
        x={left + 4}
        y={top + 4}
        width={Math.max(0, fit.width - 8)}
        height={Math.max(0, fit.height - 8)}
        stroke={ink}
        strokeWidth={1}
        cornerRadius={2}
      />
      <SpacedLine
        name="stamp-text"
        x={left}
        y={top}
        width={fit.width}
        height={fit.height}
        text={stamp.text}
        align="center"
        verticalAlign="middle"
        fontFamily="Courier Prime"
        fontStyle="bold"
        fontSize={fit.fontSize}
        letterSpacing={fit.fontSize >= 14 ? 2 : 1}
        fill={ink}
      />
    </Group>
  );
}

/** The stamp in the bottom-right corner of a picture box; nothing in a small box or without a stamp. */
export function CornerStamp({ stamp, ...box }: { stamp: CardStamp | null } & Box) {
  if (stamp === null) return null;
  const place = cornerStampPlace(stamp.text, box);
  if (place === null) return null;
  return <StampView x={place.x} y={place.y} stamp={stamp} maxWidth={place.maxWidth} />;
}
