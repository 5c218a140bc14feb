// The live patch of one element of the active board.
import { useCallback } from 'react';
import { workspaceStore } from '../model/workspaceStore';
import { patchElement } from '../model/boardOps';
import { useLivePatch, type LivePatch, type PatchChanges } from '../ui/livePatch';

export function useElementPatch(elementId: string): LivePatch {
  const apply = useCallback(
    (changes: PatchChanges, record: boolean) =>
      workspaceStore.getState().changeBoard((board) => patchElement(board, elementId, changes), { record }),
    [elementId],
  );
  return useLivePatch(apply);
}
