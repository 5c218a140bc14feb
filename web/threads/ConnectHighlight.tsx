// The outline of the first end picked with the connection tool.
import { Rect } from 'react-konva';
import type { CardElement } from '../model/boardRecords';

export function ConnectHighlight({ el, accent }: { el: CardElement; accent: string }) {
  return (
    <Rect
      name="connect-highlight"
      x={el.x}
      y={el.y}
      width={el.width}
      height={el.height}
      rotation={el.rotation}
      stroke={accent}
      strokeWidth={3}
      shadowColor={accent}
      shadowBlur={12}
      shadowOpacity={0.8}
      listening={false}
    />
  );
}
