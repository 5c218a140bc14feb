// The elements the canvas mounts in this render, the many that enter at once
// spread over the next frames (staggerMount). While `isHeld` says so (a pan or
// zoom is running and the cards are hidden behind its picture) the next batch
// waits: the gesture's end shows another view, which needs other cards.
import { useLayoutEffect, useRef, useState } from 'react';
import { staggerMount } from './staggerMount';

const NOTHING: ReadonlySet<string> = new Set();

export function useStaggeredMount<T extends { id: string }>(
  items: readonly T[],
  keep: ReadonlySet<string>,
  distance: (item: T) => number,
  isHeld: () => boolean,
): T[] {
  // What the last committed render mounted; read while rendering the next.
  const mounted = useRef<ReadonlySet<string>>(NOTHING);
  const [, setRound] = useState(0);
  const plan = staggerMount(mounted.current, items, keep, distance);
  useLayoutEffect(() => {
    mounted.current = plan.ids;
    if (plan.waiting === 0) return undefined;
    let frame = 0;
    const next = (): void => {
      if (isHeld()) frame = requestAnimationFrame(next);
      else setRound((round) => round + 1);
    };
    frame = requestAnimationFrame(next);
    return () => cancelAnimationFrame(frame);
  });
  return plan.items;
}
