// The move handle shown for the single selected map or timeline window while
// the select tool is active and no text is being edited.
import type { Board } from '../../model/boardRecords';
import { useWorkspace } from '../../model/workspaceStore';
import type { ThemeId } from '../../ui/themes';
import { WindowMoveHandle } from './WindowMoveHandle';

export interface SelectedWindowHandleProps {
  board: Board;
  theme: ThemeId;
  area: { width: number; height: number };
  /** While panning, exporting or presenting. */
  hidden: boolean;
}

export function SelectedWindowHandle({ board, theme, area, hidden }: SelectedWindowHandleProps) {
  const only = useWorkspace((s) => (s.selection.length === 1 ? s.selection[0] : null));
  const tool = useWorkspace((s) => s.tool);
  const editing = useWorkspace((s) => s.editingId !== null);
  if (hidden || only === null || tool !== 'select' || editing) return null;
  const el = board.elements.find((candidate) => candidate.id === only);
  if (el === undefined || (el.kind !== 'mapWindow' && el.kind !== 'timelineWindow')) return null;
  return <WindowMoveHandle el={el} viewport={board.viewport} theme={theme} area={area} />;
}
