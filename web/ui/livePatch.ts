// The live patch: controls that change a value continuously (typing, sliders,
// dragging a colour) make one undo step per series, taken at its first change.
import { useMemo, useRef } from 'react';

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
