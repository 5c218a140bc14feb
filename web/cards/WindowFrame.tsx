// The frame of a map or timeline window: a white sheet with a navy rule
// around the content on paper, a torn sheet with a warm tint on cork; the
// caption under the content, with the window's tag on paper.
import { useMemo, type ReactNode } from 'react';
import { Line, Rect, Text } from 'react-konva';
import type { Theme } from '../ui/themes';
import { windowContentRect } from '../ui/windowFrames';
import { FAST_DRAW, shadow } from './cardLooks';
import { ClipArea } from './ClipArea';
import { SpacedLine } from './SpacedLine';
import { tornEdgePoints } from './tornEdge';

export const MISSING_MAP_TEXT = 'Brak mapy';
export const MISSING_TIMELINE_TEXT = 'Brak osi czasu';

const TAG_WIDTH = 100;

export interface WindowFrameProps {
  id: string;
  width: number;
  height: number;
  theme: Theme;
  caption: string;
  tag: string;
  areaName: string;
  children?: ReactNode;
}

function CorkSheet({ id, width, height }: { id: string; width: number; height: number }) {
  const outline = useMemo(() => tornEdgePoints(id, width, height, 4, ['top', 'right', 'bottom', 'left']), [id, width, height]);
  return <Line points={outline} closed fill="#ece3cc" {...shadow('#140800', 12, 2, 6, 0.55)} />;
}

export function WindowFrame({ id, width, height, theme, caption, tag, areaName, children }: WindowFrameProps) {
  const paper = theme.board.kind === 'grid';
  const c = windowContentRect({ width, height }, theme.id);
  const below = c.y + c.height;
  if (paper) {
    return (
      <>
        <Rect
          name="window-sheet"
          width={width}
          height={height}
          fill="#ffffff"
          cornerRadius={2}
          stroke="rgba(15,30,50,0.14)"
          strokeWidth={1}
          {...shadow('#0b1a2a', 8, 1, 3, 0.22)}
          {...FAST_DRAW}
        />
        <ClipArea x={c.x} y={c.y} width={c.width} height={c.height} name={areaName}>
          {children}
        </ClipArea>
        <Rect x={c.x} y={c.y} width={c.width} height={c.height} stroke="#1f3a5f" strokeWidth={1} listening={false} />
        <Text
          name="window-caption"
          x={c.x}
          y={below + 9}
          width={Math.max(0, c.width - TAG_WIDTH)}
          text={caption}
          fontFamily="Courier Prime"
          fontStyle="bold"
          fontSize={14}
          fill="#1f2a37"
          wrap="none"
          ellipsis
          listening={false}
        />
        <SpacedLine
          name="window-tag"
          x={c.x + c.width - TAG_WIDTH}
          y={below + 11}
          width={TAG_WIDTH}
          height={12}
          text={tag}
          align="right"
          fontFamily="Courier Prime"
          fontSize={10}
          letterSpacing={2}
          fill="#7b8794"
        />
      </>
    );
  }
  return (
    <>
      <CorkSheet id={id} width={width} height={height} />
      <ClipArea x={c.x} y={c.y} width={c.width} height={c.height} name={areaName}>
        {children}
      </ClipArea>
      <Rect x={c.x} y={c.y} width={c.width} height={c.height} fill="#c9a46b" opacity={0.12} listening={false} />
      <Text
        name="window-caption"
        x={c.x + 22}
        y={below + 4}
        width={Math.max(0, c.width - 44)}
        text={caption}
        fontFamily="Caveat Brush"
        fontSize={24}
        fill="#1d130b"
        wrap="none"
        ellipsis
        listening={false}
      />
    </>
  );
}

/** The grey content of a window whose map or timeline is gone. */
export function MissingWindowContent({ width, height, text }: { width: number; height: number; text: string }) {
  return (
    <>
      <Rect width={width} height={height} fill="#9ca3af" listening={false} />
      <Text
        name="window-missing"
        width={width}
        height={height}
        text={text}
        align="center"
        verticalAlign="middle"
        fontFamily="Courier Prime"
        fontStyle="bold"
        fontSize={18}
        fill="#374151"
        listening={false}
      />
    </>
  );
}
