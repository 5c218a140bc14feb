// A plain grey box for element kinds whose cards are not drawn yet. It
// carries no text: a "Brak…" text would claim the record is gone.
import { Rect } from 'react-konva';
import type { CardElement } from '../model/boardRecords';
import type { Theme } from '../ui/themes';
import { greyCard } from './cardLooks';

export function PlaceholderCard({ el, theme }: { el: CardElement; theme: Theme }) {
  const paper = theme.board.kind === 'grid';
  return (
    <Rect name="card-placeholder" width={el.width} height={el.height} {...greyCard(paper, paper ? '#d7dce1' : '#a9a49e')} />
  );
}
