// The card of a sub-board: a manila folder on paper, an envelope on cork.
import { useMemo } from 'react';
import { Line, Rect, Text } from 'react-konva';
import type { BoardLinkElement } from '../model/boardRecords';
import type { Theme } from '../ui/themes';
import { descriptionBoxHeight, MISSING_BOARD_TEXT, type BoardLinkTarget } from './boardLinkText';
import { SpacedLine } from './SpacedLine';
import { tornEdgePoints } from './tornEdge';
import { FAST_DRAW, shadow } from './cardLooks';

interface LookProps {
  el: BoardLinkElement;
  target: BoardLinkTarget | null;
}

/** How one look sets the folder's name, description and element count. */
interface LabelLook {
  /** The texts' inset from the card's left and right edges. */
  inset: number;
  name: { fontFamily: string; fontStyle?: string; fontSize: number; align?: string; verticalAlign?: string };
  description: { fontFamily: string; fontSize: number; lineHeight: number; align?: string };
  count: { fontFamily: string; fontSize: number; fill: string; align?: string };
}

const PAPER_LABELS: LabelLook = {
  inset: 16,
  name: { fontFamily: 'Courier Prime', fontStyle: 'bold', fontSize: 20 },
  description: { fontFamily: 'Courier Prime', fontSize: 12, lineHeight: 1.2 },
  count: { fontFamily: 'Courier Prime', fontSize: 13, fill: '#5a4a2a' },
};

const CORK_LABELS: LabelLook = {
  inset: 14,
  name: { fontFamily: 'Caveat Brush', fontSize: 30, align: 'center', verticalAlign: 'middle' },
  description: { fontFamily: 'Caveat', fontSize: 15, lineHeight: 1.05, align: 'center' },
  count: { fontFamily: 'Caveat', fontSize: 20, fill: '#3b2812', align: 'right' },
};

interface LabelsProps extends LookProps {
  look: LabelLook;
  ink: string;
  nameY: number;
  nameHeight: number;
  descriptionTop: number;
  countY: number;
}

/** The target's name (or that it is gone), its description, which ends an inset above the bottom, and its count. */
function BoardLinkLabels({ el, target, look, ink, nameY, nameHeight, descriptionTop, countY }: LabelsProps) {
  const x = look.inset;
  const width = Math.max(0, el.width - 2 * x);
  const { fontSize, lineHeight } = look.description;
  return (
    <>
      <Text
        name="board-link-name"
        x={x}
        y={nameY}
        width={width}
        height={nameHeight}
        text={target?.name ?? MISSING_BOARD_TEXT}
        {...look.name}
        fill={ink}
        wrap="word"
        ellipsis
        listening={false}
      />
      {target?.description != null && (
        <Text
          name="board-link-description"
          x={x}
          y={descriptionTop}
          width={width}
          height={descriptionBoxHeight(descriptionTop, el.height - 2 * x, fontSize, lineHeight)}
          text={target.description}
          {...look.description}
          fill={ink}
          ellipsis
          listening={false}
        />
      )}
      {target !== null && (
        <Text name="board-link-count" x={x} y={countY} width={width} text={target.count} {...look.count} wrap="none" listening={false} />
      )}
    </>
  );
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
      <BoardLinkLabels
        el={el}
        target={target}
        look={PAPER_LABELS}
        ink={ink}
        nameY={described ? 30 : 48}
        nameHeight={described ? 26 : Math.max(0, H - 84)}
        descriptionTop={58}
        countY={H - 24}
      />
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
      <BoardLinkLabels
        el={el}
        target={target}
        look={CORK_LABELS}
        ink={ink}
        nameY={described ? 0.3 * H : 0.42 * H}
        nameHeight={described ? 34 : Math.max(0, 0.4 * H)}
        descriptionTop={0.3 * H + 36}
        countY={H - 26}
      />
    </>
  );
}

export function BoardLinkView({ el, target, theme }: { el: BoardLinkElement; target: BoardLinkTarget | null; theme: Theme }) {
  return theme.board.kind === 'grid' ? <PaperBoardLink el={el} target={target} /> : <CorkBoardLink el={el} target={target} />;
}
