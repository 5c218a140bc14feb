// The drag a case-drawer row starts: the record id under its drag type, to be copied onto a board.
import type { DragEvent } from 'react';

export function docDragStart(type: string, id: string): (event: DragEvent) => void {
  return (event) => {
    event.dataTransfer.setData(type, id);
    event.dataTransfer.effectAllowed = 'copy';
  };
}
