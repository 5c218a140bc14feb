// The thread pieces of the board's interface layer: the ⊕ handle of the
// selected element, the drag preview and the ring round the hovered window item.
import type Konva from 'konva';
import type { Board } from '../model/boardRecords';
import type { BoardToolId } from '../model/workspaceTypes';
import type { Theme } from '../ui/themes';
import { ItemHoverRing } from './ItemHoverRing';
import type { PlacedById } from './threadCovers';
import { useItemHover } from './threadDragStore';
import { ThreadDragPreview } from './ThreadDragPreview';
import { ThreadHandle } from './ThreadHandle';
import type { ConnectDown } from './useThreadDrag';

export interface ThreadUiProps {
  board: Pick<Board, 'caseId' | 'viewport'>;
  placedById: PlacedById;
  theme: Theme;
  accent: string;
  selection: readonly string[];
  tool: BoardToolId | 'present';
  editing: boolean;
  exporting: boolean;
  spaceHeld: boolean;
  panning: boolean;
  connectDown: ConnectDown;
}

export function ThreadUi(props: ThreadUiProps) {
  const { board, placedById, theme, accent, selection, tool, editing, exporting, spaceHeld, panning, connectDown } = props;
  const hover = useItemHover();
  const scale = board.viewport.scale;
  const selected = selection.length === 1 ? placedById.get(selection[0]) : undefined;
  const showsHandle = selected !== undefined && tool === 'select' && !editing && !exporting;
  return (
    <>
      {showsHandle && (
        <ThreadHandle
          el={selected}
          scale={scale}
          accent={accent}
          disabled={spaceHeld || panning}
          onDown={(event: Konva.KonvaEventObject<MouseEvent>) => connectDown(selected.id, event, 'handle')}
        />
      )}
      <ThreadDragPreview placedById={placedById} theme={theme} accent={accent} caseId={board.caseId} scale={scale} />
      {hover !== null && !spaceHeld && !panning && (
        <ItemHoverRing hover={hover} placedById={placedById} accent={accent} caseId={board.caseId} />
      )}
    </>
  );
}
