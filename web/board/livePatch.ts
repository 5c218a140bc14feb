// The live patch: controls that change a value continuously (sliders) make
// one undo step per series, taken at its first change.
import { useCallback, useMemo, useRef } from 'react';
import { workspaceStore } from '../model/workspaceStore';
import { patchElement } from '../model/boardOps';

export type PatchChanges = Readonly<Record<string, unknown>>;

export interface LivePatch {
  /** A non-live patch always records; a live one records only as the first of its series. */
  patch(changes: PatchChanges, live?: boolean): void;
  /** Ends the live series. */
  endLive(): void;
}

/** The series rule, apart from React: `isLive` remembers whether a live series is running. */
export function livePatcher(
  apply: (changes: PatchChanges, record: boolean) => void,
  isLive: { current: boolean },
): LivePatch {
  return {
    patch(changes, live = false) {
      const record = !live || !isLive.current;
      isLive.current = live;
      apply(changes, record);
    },
    endLive() {
      isLive.current = false;
    },
  };
}

export function useLivePatch(apply: (changes: PatchChanges, record: boolean) => void): LivePatch {
  const isLive = useRef(false);
  const applyRef = useRef(apply);
  applyRef.current = apply;
  return useMemo(() => livePatcher((changes, record) => applyRef.current(changes, record), isLive), []);
}

/** The live patch of one element of the active board. */
export function useElementPatch(elementId: string): LivePatch {
  const apply = useCallback(
    (changes: PatchChanges, record: boolean) =>
      workspaceStore.getState().changeBoard((board) => patchElement(board, elementId, changes), { record }),
    [elementId],
  );
  return useLivePatch(apply);
}
