// The "Wstaw" buttons: a card in the middle of the active board's view.
import type { Point } from '../model/boardRecords';
import { boardViewCenter } from '../registry/boardViewCenter';

export function insertAtViewCenter(insert: (id: string, point: Point) => boolean, id: string): void {
  const point = boardViewCenter();
  if (point) insert(id, point);
}
