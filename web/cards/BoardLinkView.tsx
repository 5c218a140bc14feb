// The card of a sub-board: a manila folder on paper, an envelope on cork.
import { useMemo } from 'react';
import { Line, Rect, Text } from 'react-konva';
import type { BoardLinkElement } from '../model/boardRecords';
import type { Theme } from '../shell/themes';
import { descriptionBoxHeight, MISSING_BOARD_TEXT, type BoardLinkTarget } from './boardLinkText';
import { SpacedLine } from './SpacedLine';
import { tornEdgePoints } from './tornEdge';
import { FAST_DRAW, shadow } from './cardLooks';

interface LookProps {
  el: BoardLinkElement;
  target: BoardLinkTarget | null;
}

function PaperBoardLink({ el, target }: LookProps) {
  const W = el.width;
  const H = el.height;
  const tab = Math.min(110, 0.45 * W);
  const back = target !== null ? '#d8ba78' : '#b8bcc2';
  const front = target !== null ? '#e3c98f' : '#c9cdd2';
  const ink = target !== null ? '#2a2214' : '#6b7280';
  const described = target?.description != null;
  return (
    <>
      <Rect
        y={6}
        width={W}
        height={Math.max(0, H - 6)}
        fill={back}
        cornerRadius={3}
        {...shadow('#0b1a2a', 8, 1, 3, 0.22)}
      />
      <Rect x={10} width={tab} height={24} fill={back} cornerRadius={[5, 5, 0, 0]} />
      <SpacedLine
        x={10}
        width={tab}
        height={22}
        text="TECZKA"
        align="center"
        verticalAlign="middle"
        fontFamily="Courier Prime"
        fontStyle="bold"
        fontSize={12}
        letterSpacing={2}
        fill={ink}
      />
      <Rect
        y={24}
        width={W}
        height={Math.max(0, H - 24)}
        fill={front}
        cornerRadius={[0, 3, 3, 3]}
        stroke="rgba(60,45,15,0.18)"
        {...FAST_DRAW}
        strokeWidth={1}
      />
      <Line points={[14, H - 30, W - 14, H - 30]} stroke="rgba(60,45,15,0.25)" strokeWidth={1} listening={false} />
      <Text
        name="board-link-name"
        x={16}
        y={described ? 30 : 48}
        width={Math.max(0, W - 32)}
        height={described ? 26 : Math.max(0, H - 84)}
        text={target?.name ?? MISSING_BOARD_TEXT}
        fontFamily="Courier Prime"
        fontStyle="bold"
        fontSize={20}
        fill={ink}
        wrap="word"
        ellipsis
        listening={false}
      />
      {described && (
        <Text
          name="board-link-description"
          x={16}
          y={58}
          width={Math.max(0, W - 32)}
          height={descriptionBoxHeight(58, H - 32, 12, 1.2)}
          text={target.description ?? ''}
          fontFamily="Courier Prime"
          fontSize={12}
          lineHeight={1.2}
          fill={ink}
          ellipsis
          listening={false}
        />
      )}
      {target !== null && (
        <Text
          name="board-link-count"
          x={16}
          y={H - 24}
          width={Math.max(0, W - 32)}
          text={target.count}
          fontFamily="Courier Prime"
          fontSize={13}
          fill="#5a4a2a"
          wrap="none"
          listening={false}
        />
      )}
    </>
  );
}

function CorkBoardLink({ el, target }: LookProps) {
  const W = el.width;
  const H = el.height;
  const fill = target !== null ? '#c9a46b' : '#9c9893';
  const ink = target !== null ? '#1d130b' : '#4a4744';
  const described = target?.description != null;
  const outline = useMemo(() => tornEdgePoints(el.id, W, H, 2.5, []), [el.id, W, H]);
  const descriptionTop = 0.3 * H + 36;
  return (
    <>
      <Line
        points={outline}
        closed
        fill={fill}
        {...shadow('#140800', 12, 2, 6, 0.55)}
      />
      <Line points={[2, 2, W / 2, 0.42 * H, W - 2, 2]} stroke="rgba(70,40,10,0.35)" strokeWidth={1.5} listening={false} />
      <Line points={[2, H - 2, 0.38 * W, 0.55 * H]} stroke="rgba(70,40,10,0.18)" strokeWidth={1} listening={false} />
      <Line points={[W - 2, H - 2, 0.62 * W, 0.55 * H]} stroke="rgba(70,40,10,0.18)" strokeWidth={1} listening={false} />
      <Text
        name="board-link-name"
        x={14}
        y={described ? 0.3 * H : 0.42 * H}
        width={Math.max(0, W - 28)}
        height={described ? 34 : Math.max(0, 0.4 * H)}
        text={target?.name ?? MISSING_BOARD_TEXT}
        align="center"
        verticalAlign="middle"
        fontFamily="Caveat Brush"
        fontSize={30}
        fill={ink}
        wrap="word"
        ellipsis
        listening={false}
      />
      {described && (
        <Text
          name="board-link-description"
          x={14}
          y={descriptionTop}
          width={Math.max(0, W - 28)}
          height={descriptionBoxHeight(descriptionTop, H - 28, 15, 1.05)}
          text={target.description ?? ''}
          align="center"
          fontFamily="Caveat"
          fontSize={15}
          lineHeight={1.05}
          fill={ink}
          ellipsis
          listening={false}
        />
      )}
      {target !== null && (
        <Text
          name="board-link-count"
          x={14}
          y={H - 26}
          width={Math.max(0, W - 28)}
          text={target.count}
          align="right"
          fontFamily="Caveat"
          fontSize={20}
          fill="#3b2812"
          wrap="none"
          listening={false}
        />
      )}
    </>
  );
}

export function BoardLinkView({ el, target, theme }: { el: BoardLinkElement; target: BoardLinkTarget | null; theme: Theme }) {
  return theme.board.kind === 'grid' ? <PaperBoardLink el={el} target={target} /> : <CorkBoardLink el={el} target={target} />;
}
