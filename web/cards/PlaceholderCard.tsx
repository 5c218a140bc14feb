// A plain grey box for element kinds whose cards are not drawn yet. It
// carries no text: a "Brak…" text would claim the record is gone.
import { Rect } from 'react-konva';
import type { CardElement } from '../model/boardRecords';
import type { Theme } from '../shell/themes';
import { FAST_DRAW } from './cardLooks';

export function PlaceholderCard({ el, theme }: { el: CardElement; theme: Theme }) {
  const paper = theme.board.kind === 'grid';
  return (
    <Rect
      name="card-placeholder"
      width={el.width}
      height={el.height}
      fill={paper ? '#d7dce1' : '#a9a49e'}
      cornerRadius={paper ? 3 : 0}
      stroke="rgba(0,0,0,0.15)"
      {...FAST_DRAW}
      strokeWidth={1}
      shadowColor="#000"
      shadowBlur={8}
      shadowOffsetX={1}
      shadowOffsetY={3}
      shadowOpacity={0.25}
    />
  );
}
