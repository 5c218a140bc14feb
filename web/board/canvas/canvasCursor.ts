// The cursor of the board canvas's container.
import type { BoardToolId } from '../../model/workspaceTypes';

export interface CursorState {
  panning: boolean;
  spaceHeld: boolean;
  exporting: boolean;
  tool: BoardToolId;
  itemHovered: boolean;
}

export function canvasCursor({ panning, spaceHeld, exporting, tool, itemHovered }: CursorState): string {
  if (panning) return 'grabbing';
  if (spaceHeld) return 'grab';
  if (exporting || tool !== 'select') return 'crosshair';
  if (itemHovered) return 'pointer';
  return 'default';
}
