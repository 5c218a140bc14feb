// The note of a card shown over the board canvas, its top edge at the board
// point and centred on it horizontally.
import type { BoardViewport } from '../model/boardRecords';
import { boardToScreen } from '../model/boardGeometry';
import type { NoteHover } from './elementContext';

export function NoteTooltip({ hover, viewport }: { hover: NoteHover | null; viewport: BoardViewport }) {
  if (hover === null) return null;
  const at = boardToScreen(hover.at, viewport);
  return (
    <div role="tooltip" className="note-tooltip" style={{ left: at.x, top: at.y }}>
      {hover.text}
    </div>
  );
}
