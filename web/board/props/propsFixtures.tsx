// Test helpers of the per-kind properties controls: a control rendered for an
// element of the active board, following the element as the panel does.
import { act, render } from '@testing-library/react';
import type { ComponentType } from 'react';
import type { BoardElement } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import { useWorkspace, workspaceStore } from '../../model/workspaceStore';

/** Renders the control for the element with that id, re-rendered with every new value of it. */
export function renderFor<E extends BoardElement>(Control: ComponentType<{ element: E }>, id: string) {
  function Bound() {
    const element = useWorkspace((s) => getOwn(s.boards, s.activeBoardId)?.elements.find((e) => e.id === id));
    return element ? <Control element={element as E} /> : null;
  }
  return render(<Bound />);
}

/** Undoes every step of the active board, returning how many there were. */
export function undoAll(): number {
  const state = workspaceStore.getState;
  let steps = 0;
  while (state().canUndo()) {
    act(() => state().undo());
    steps += 1;
  }
  return steps;
}
