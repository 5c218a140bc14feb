// Texts and boxes of the folder card that links to a sub-board.
import type { Board } from '../model/boardRecords';
import { polishPlural } from '../model/polishPlural';

export const MISSING_BOARD_TEXT = 'Brak tablicy';

/** The number of the board's cards (threads not counted): "1 element", "2 elementy", "5 elementów". */
export function elementCountText(board: Pick<Board, 'elements'>): string {
  const count = board.elements.reduce((n, element) => (element.kind === 'connection' ? n : n + 1), 0);
  return polishPlural(count, 'element', 'elementy', 'elementów');
}

/** At most 4 lines of description between top and bottom. */
export function descriptionBoxHeight(top: number, bottom: number, size: number, lineHeight: number): number {
  return Math.max(0, Math.min(4 * size * lineHeight, bottom - top));
}

/** What the card shows of its target board: null when the board is gone or lies in another case. */
export interface BoardLinkTarget {
  name: string;
  /** The description when it is not blank, drawn as stored. */
  description: string | null;
  count: string;
}

export function boardLinkTarget(board: Board | undefined): BoardLinkTarget | null {
  if (board === undefined) return null;
  const description = board.description ?? '';
  return {
    name: board.name,
    description: description.trim() !== '' ? description : null,
    count: elementCountText(board),
  };
}
