// What the case drawer holds while it is open: the one row being renamed,
// the collapsed boards and the board whose description is being edited.
// Lost when the drawer closes.
import { createContext, useCallback, useContext, useMemo, useState } from 'react';

export interface CasesDrawerState {
  /** The case, board, map or timeline whose name field is shown. */
  renamingId: string | null;
  setRenamingId(id: string | null): void;
  isCollapsed(boardId: string): boolean;
  setCollapsed(boardId: string, collapsed: boolean): void;
  describingId: string | null;
  setDescribingId(id: string | null): void;
}

export function useCasesDrawerStateValue(): CasesDrawerState {
  const [renamingId, setRenamingId] = useState<string | null>(null);
  const [describingId, setDescribingId] = useState<string | null>(null);
  const [collapsed, setCollapsedSet] = useState<ReadonlySet<string>>(() => new Set());
  const isCollapsed = useCallback((boardId: string) => collapsed.has(boardId), [collapsed]);
  const setCollapsed = useCallback((boardId: string, value: boolean) => {
    setCollapsedSet((current) => {
      if (current.has(boardId) === value) return current;
      const next = new Set(current);
      if (value) next.add(boardId);
      else next.delete(boardId);
      return next;
    });
  }, []);
  return useMemo(
    () => ({ renamingId, setRenamingId, isCollapsed, setCollapsed, describingId, setDescribingId }),
    [renamingId, isCollapsed, setCollapsed, describingId],
  );
}

export const CasesDrawerContext = createContext<CasesDrawerState | null>(null);

export function useCasesDrawerState(): CasesDrawerState {
  const state = useContext(CasesDrawerContext);
  if (!state) throw new Error('useCasesDrawerState outside the case drawer');
  return state;
}
