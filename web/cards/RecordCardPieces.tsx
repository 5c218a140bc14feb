// Pieces shared by the record cards: the header of a paper file card (a
// spaced title over a red rule), the name under a paper card's photo and a
// torn paper slip on cork.
import { useMemo } from 'react';
import { Line, Text } from 'react-konva';
import { shadow } from './cardLooks';
import { SpacedLine } from './SpacedLine';
import { tornEdgePoints } from './tornEdge';

interface FileCardHeaderProps {
  title: string;
  width: number;
  /** Top of the title. */
  titleY: number;
  ruleY: number;
}

export function FileCardHeader({ title, width, titleY, ruleY }: FileCardHeaderProps) {
  return (
    <>
      <SpacedLine
        name="card-header"
        y={titleY}
        width={width}
        height={12}
        text={title}
        align="center"
        fontFamily="Courier Prime"
        fontStyle="bold"
        fontSize={12}
        letterSpacing={3}
        fill="#1f3a5f"
      />
      <Line points={[14, ruleY, width - 14, ruleY]} stroke="#b3261e" strokeWidth={1.5} listening={false} />
    </>
  );
}

/** A slip of paper torn at the bottom and the right, in the slip's own frame. */
export function TornSlip({ id, width, height }: { id: string; width: number; height: number }) {
  const points = useMemo(() => tornEdgePoints(id, width, height, 3, ['bottom', 'right']), [id, width, height]);
  return <Line points={points} closed fill="#e9dcb4" {...shadow('#140800', 10, 2, 5, 0.5)} />;
}

/** The record's name centred on one line under the photo of a paper card of width `width`. */
export function PaperCaption({ name, y, width, text }: { name: string; y: number; width: number; text: string }) {
  return (
    <Text
      name={name}
      x={14}
      y={y}
      width={Math.max(0, width - 28)}
      text={text}
      align="center"
      fontFamily="Courier Prime"
      fontStyle="bold"
      fontSize={15}
      fill="#1f2a37"
      wrap="none"
      ellipsis
      listening={false}
    />
  );
}
