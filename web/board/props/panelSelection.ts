// Which properties panel the selection calls for. The check runs on every
// workspace change, so it yields one text that changes only when the answer
// does: the panel then re-renders only for a new set of elements.
import type { BoardElement } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import type { WorkspaceState } from '../../model/workspaceTypes';

export type PanelChoice =
  | { kind: 'none' }
  | { kind: 'single'; id: string }
  /** Eligible elements (neither threads nor headings) in board order. */
  | { kind: 'multiple'; ids: string[] };

const NONE = '';

/** Several cards share settings; threads and headings have none to share. */
const isEligible = (element: BoardElement): boolean => element.kind !== 'connection' && element.kind !== 'heading';

/** The panel the selection calls for, as one text (see `panelChoiceOf`). */
export function panelChoiceKey(state: Pick<WorkspaceState, 'boards' | 'activeBoardId' | 'selection'>): string {
  const board = getOwn(state.boards, state.activeBoardId);
  const { selection } = state;
  if (!board) return NONE;
  if (selection.length >= 2) {
    const selected = new Set(selection);
    const ids = board.elements.filter((element) => selected.has(element.id) && isEligible(element)).map((element) => element.id);
    return ids.length >= 2 ? JSON.stringify(['multiple', ...ids]) : NONE;
  }
  if (selection.length === 1 && board.elements.some((element) => element.id === selection[0])) {
    return JSON.stringify(['single', selection[0]]);
  }
  return NONE;
}

export function panelChoiceOf(key: string): PanelChoice {
  if (key === NONE) return { kind: 'none' };
  const [kind, ...ids] = JSON.parse(key) as string[];
  return kind === 'single' ? { kind: 'single', id: ids[0] } : { kind: 'multiple', ids };
}
