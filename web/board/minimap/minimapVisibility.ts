// When the minimap shows and where it sits.
import { useWorkspace, workspaceStore, type WorkspaceStore } from '../../model/workspaceStore';
import type { WorkspaceState } from '../../model/workspaceTypes';
import { isPngExportActive } from '../../model/docStores';
import type { StageSize } from '../../model/stageSize';
import { isPresenting, usePresenting } from '../presentation/presentationStore';
import { shellStore, useShell, type MinimapMode, type ShellStore } from '../../ui/shellStore';
import { usePngExportActive } from '../usePngExportActive';
import { useWide } from '../../ui/useWide';
import { MINIMAP_SIZE, type Rect } from './minimapMath';

/** The minimap's bottom edge above the workspace's bottom, without toasts. */
export const MINIMAP_BOTTOM = 44;
/** How far each toast shown raises the minimap. */
export const TOAST_SLOT_HEIGHT = 52;
/** The gap between the minimap's right edge and the properties panel. */
export const MINIMAP_RIGHT_GAP = 12;
/** In `auto` the minimap shows from this many cards on. */
export const MINIMAP_AUTO_CARDS = 10;

export function isMinimapShown(mode: MinimapMode, cardCount: number): boolean {
  if (cardCount === 0 || mode === 'off') return false;
  return mode === 'on' || cardCount >= MINIMAP_AUTO_CARDS;
}

function activeBoardCards(state: Pick<WorkspaceState, 'boards' | 'activeBoardId'>): number {
  const { activeBoardId, boards } = state;
  if (activeBoardId === null || !Object.prototype.hasOwnProperty.call(boards, activeBoardId)) return 0;
  let count = 0;
  for (const element of boards[activeBoardId].elements) if (element.kind !== 'connection') count += 1;
  return count;
}

/** The number of cards (threads not counted) on the active board. */
export function countBoardCards(workspace: WorkspaceStore = workspaceStore): number {
  return activeBoardCards(workspace.getState());
}

/** Hides a shown minimap, shows a hidden one; only the mode and the card count decide. */
export function toggleMinimap(shell: ShellStore = shellStore, workspace: WorkspaceStore = workspaceStore): void {
  const { minimap, setMinimap } = shell.getState();
  setMinimap(isMinimapShown(minimap, countBoardCards(workspace)) ? 'off' : 'on');
}

export function isMinimapVisible(): boolean {
  return (
    isMinimapShown(shellStore.getState().minimap, countBoardCards()) && !isPngExportActive() && !isPresenting()
  );
}

export function useMinimapVisible(): boolean {
  const mode = useShell((state) => state.minimap);
  const cards = useWorkspace(activeBoardCards);
  const exporting = usePngExportActive();
  const presenting = usePresenting();
  return isMinimapShown(mode, cards) && !exporting && !presenting;
}

/** The minimap's bottom offset, raised above the toasts shown. */
export function minimapBottom(toastCount: number): number {
  return MINIMAP_BOTTOM + TOAST_SLOT_HEIGHT * toastCount;
}

/** What the properties panel takes from the stage's right edge. */
export function panelReserve(wide: boolean, propsCollapsed: boolean): number {
  if (wide) return 0;
  return propsCollapsed ? 28 : 280;
}

/** Where the minimap sits in stage pixels (toasts aside), or null while hidden. */
export function useMinimapRect(stage: StageSize): Rect | null {
  const visible = useMinimapVisible();
  const wide = useWide();
  const propsCollapsed = useShell((state) => state.propsCollapsed);
  if (!visible) return null;
  return {
    x: stage.width - panelReserve(wide, propsCollapsed) - MINIMAP_RIGHT_GAP - MINIMAP_SIZE.width,
    y: stage.height - MINIMAP_BOTTOM - MINIMAP_SIZE.height,
    width: MINIMAP_SIZE.width,
    height: MINIMAP_SIZE.height,
  };
}
