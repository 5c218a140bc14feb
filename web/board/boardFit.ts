// Fitting a board view to bounds, and the open board's view to all its cards.
import { cardOutlinesWorld } from '../cards/cardOutlines';
import { MAX_BOARD_ZOOM, MIN_BOARD_ZOOM, type BoardRect } from '../model/boardGeometry';
import type { BoardViewport, CardElement } from '../model/boardRecords';
import { getOwn } from '../model/recordHelpers';
import { workspaceStore, type WorkspaceStore } from '../model/workspaceStore';
import { getStageSize, type StageSize } from '../model/stageSize';
import { NO_INSETS, viewInsets, type ViewInsets } from '../ui/canvasViewport';
import { MINIMAP_SIZE } from './minimap/minimapMath';
import { isMinimapVisible, MINIMAP_BOTTOM } from './minimap/minimapVisibility';
import { getTheme } from '../ui/theme';
import { THEMES } from '../ui/themes';

export const FIT_MARGIN = 60;
/** The minimap's bottom offset, its height and a gap: what a visible minimap covers at the bottom. */
const MINIMAP_INSET = MINIMAP_BOTTOM + MINIMAP_SIZE.height + 8;

/**
 * The viewport that shows the bounds centred in the stage area inside the
 * insets, with a margin; never zoomed in beyond 100 % nor out beyond 10 %.
 */
export function fitViewToBounds(
  bounds: BoardRect,
  stage: StageSize,
  margin = FIT_MARGIN,
  insets: ViewInsets = NO_INSETS,
): BoardViewport {
  const availableWidth = stage.width - insets.left - insets.right;
  const availableHeight = stage.height - insets.top - insets.bottom;
  const fit = Math.min(
    (availableWidth - 2 * margin) / Math.max(bounds.width, 1),
    (availableHeight - 2 * margin) / Math.max(bounds.height, 1),
  );
  const scale = Math.min(1, Math.max(MIN_BOARD_ZOOM, Math.min(MAX_BOARD_ZOOM, fit)));
  return {
    scale,
    x: insets.left + availableWidth / 2 - (bounds.x + bounds.width / 2) * scale,
    y: insets.top + availableHeight / 2 - (bounds.y + bounds.height / 2) * scale,
  };
}

/** The current view insets, the bottom raised clear of a visible minimap. */
export function fitInsets(minimapVisible: boolean = isMinimapVisible()): ViewInsets {
  const insets = viewInsets();
  return minimapVisible ? { ...insets, bottom: Math.max(insets.bottom, MINIMAP_INSET) } : insets;
}

/** The bounds of every point of every card's outline, or null without cards. */
export function cardOutlineBounds(cards: readonly CardElement[], themeId = getTheme()): BoardRect | null {
  const theme = THEMES[themeId];
  let left = Infinity;
  let top = Infinity;
  let right = -Infinity;
  let bottom = -Infinity;
  for (const card of cards) {
    for (const polygon of cardOutlinesWorld(card, theme)) {
      for (const point of polygon) {
        left = Math.min(left, point.x);
        top = Math.min(top, point.y);
        right = Math.max(right, point.x);
        bottom = Math.max(bottom, point.y);
      }
    }
  }
  return left === Infinity ? null : { x: left, y: top, width: right - left, height: bottom - top };
}

/**
 * Fits the active board's view to all its cards; with none, back to scale 1
 * at the origin. `save: false` fits in memory only (a board opened with a
 * view that could not be used): the user's next change writes it.
 */
export function fitAllElements(workspace: WorkspaceStore = workspaceStore, { save = true }: { save?: boolean } = {}): void {
  const state = workspace.getState();
  const board = getOwn(state.boards, state.activeBoardId);
  if (!board) return;
  const cards = board.elements.filter((element): element is CardElement => element.kind !== 'connection');
  const bounds = cardOutlineBounds(cards);
  const viewport = bounds === null ? { x: 0, y: 0, scale: 1 } : fitViewToBounds(bounds, getStageSize(), FIT_MARGIN, fitInsets());
  if (save) state.setViewport(viewport);
  else state.changeBoard((current) => ({ ...current, viewport }), { record: false, save: false });
}
