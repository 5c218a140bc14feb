// The elements the canvas mounts in this render, the many that enter at once
// spread over the next frames (staggerMount).
import { useLayoutEffect, useRef, useState } from 'react';
import { staggerMount } from './staggerMount';

const NOTHING: ReadonlySet<string> = new Set();

export function useStaggeredMount<T extends { id: string }>(
  items: readonly T[],
  keep: ReadonlySet<string>,
  distance: (item: T) => number,
): T[] {
  // What the last committed render mounted; read while rendering the next.
  const mounted = useRef<ReadonlySet<string>>(NOTHING);
  const [, setRound] = useState(0);
  const plan = staggerMount(mounted.current, items, keep, distance);
  useLayoutEffect(() => {
    mounted.current = plan.ids;
    if (plan.waiting === 0) return undefined;
    const frame = requestAnimationFrame(() => setRound((round) => round + 1));
    return () => cancelAnimationFrame(frame);
  });
  return plan.items;
}
