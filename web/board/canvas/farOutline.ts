// A card whose far-out picture is not made yet: its turned rectangle in its
// own colour with a thin edge, as it shows from far away.
import type { CardElement } from '../../model/boardRecords';
import type { Theme } from '../../ui/themes';

/** The colour a card mostly shows from far away. */
export function farColour(card: CardElement, theme: Theme): string {
  if (card.kind === 'note') return card.color;
  if (card.kind === 'photo') return theme.board.kind === 'grid' ? '#f4f2ec' : '#ece3cf';
  return theme.board.kind === 'grid' ? '#fbfaf6' : '#e9dfc6';
}

/** The card's four corners on the board, turned about its top-left corner. */
export function cardCorners(card: CardElement): Array<{ x: number; y: number }> {
  const angle = (card.rotation * Math.PI) / 180;
  const cos = Math.cos(angle);
  const sin = Math.sin(angle);
  return [
    [0, 0],
    [card.width, 0],
    [card.width, card.height],
    [0, card.height],
  ].map(([x, y]) => ({ x: card.x + x * cos - y * sin, y: card.y + x * sin + y * cos }));
}

export function traceCard(context: Pick<CanvasRenderingContext2D, 'moveTo' | 'lineTo' | 'closePath'>, card: CardElement): void {
  const corners = cardCorners(card);
  context.moveTo(corners[0].x, corners[0].y);
  for (let i = 1; i < corners.length; i += 1) context.lineTo(corners[i].x, corners[i].y);
  context.closePath();
}

export function drawFarOutline(context: CanvasRenderingContext2D, card: CardElement, theme: Theme): void {
  context.beginPath();
  traceCard(context, card);
  context.fillStyle = farColour(card, theme);
  context.fill();
  context.lineWidth = 1;
  context.strokeStyle = 'rgba(0,0,0,0.25)';
  context.stroke();
}
