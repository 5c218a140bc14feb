// The threads of a far-out view: which must be mounted whole (those the
// canvas keeps, such as the selected one and the one under the pointer, and
// those the focus lights) and what the drawing passes need to draw the
// others at rest by shared shapes. Near, every thread is mounted whole.
import { useMemo } from 'react';
import type { ConnectionElement } from '../../model/boardRecords';
import { restsFar, type FarThreads } from '../../threads/FarThreadPass';
import type { PlacedById } from '../../threads/threadCovers';
import type { FarView } from './useFarView';

export type FarThreadRules = Omit<FarThreads, 'mounted'>;

export function useFarThreadRules(farView: FarView, keep: ReadonlySet<string>): FarThreadRules | null {
  const { far, isThreadLit, isThreadDimmed, onPress } = farView;
  return useMemo(
    () =>
      far
        ? { mustBeWhole: (thread) => keep.has(thread.id) || isThreadLit(thread.id), isDimmed: isThreadDimmed, onPress }
        : null,
    [far, keep, isThreadLit, isThreadDimmed, onPress],
  );
}

/** The threads to mount whole: all of them near, far out those that do not rest. */
export function useWholeThreads(
  rules: FarThreadRules | null,
  threads: ConnectionElement[],
  placed: PlacedById,
): ConnectionElement[] {
  return useMemo(
    () => (rules === null ? threads : threads.filter((thread) => !restsFar(thread, placed, rules))),
    [rules, threads, placed],
  );
}

/** What a far-out pass needs, given the threads mounted whole in this render; nothing near. */
export function useFarPass(rules: FarThreadRules | null, mounted: readonly ConnectionElement[]): FarThreads | undefined {
  // Far out only a few threads are mounted whole; their ids say when the set changed.
  const key = rules === null ? '' : mounted.map((thread) => thread.id).join('\n');
  return useMemo(
    () => (rules === null ? undefined : { ...rules, mounted: new Set(key === '' ? [] : key.split('\n')) }),
    [rules, key],
  );
}
