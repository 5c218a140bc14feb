// What the panel's controls read: the active board, one of its elements and
// whether the theme draws paper cards.
import type { Board, BoardElement } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import { useWorkspace } from '../../model/workspaceStore';
import { useTheme } from '../../ui/useTheme';

export function useActiveBoard(): Board | undefined {
  return useWorkspace((state) => getOwn(state.boards, state.activeBoardId));
}

export function useBoardElement(id: string): BoardElement | undefined {
  return useWorkspace((state) => getOwn(state.boards, state.activeBoardId)?.elements.find((element) => element.id === id));
}

/** Paper cards are drawn on the grid board of the paper theme. */
export function useIsPaper(): boolean {
  return useTheme().theme.board.kind === 'grid';
}
