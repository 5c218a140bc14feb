// Whether the tab strip hides tabs to its left or right, kept right as the
// strip scrolls, resizes and changes.
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type RefObject } from 'react';

export const TAB_SCROLL_STEP = 200;
/** After a scroll button, the smooth scroll has settled by then. */
export const TAB_REMEASURE_MS = 350;

export interface TabOverflow {
  left: boolean;
  right: boolean;
}

export function overflowOf(strip: Pick<HTMLElement, 'scrollLeft' | 'clientWidth' | 'scrollWidth'>): TabOverflow {
  return {
    left: strip.scrollLeft > 1,
    right: strip.scrollLeft + strip.clientWidth < strip.scrollWidth - 1,
  };
}

/**
 * The overflow flags of the strip, re-measured after every change of
 * `changeKey`, on resize and scroll; `scrollBy` scrolls a step and measures
 * again once the smooth scroll is done.
 */
export function useTabOverflow(stripRef: RefObject<HTMLElement | null>, changeKey: unknown) {
  const [overflow, setOverflow] = useState<TabOverflow>({ left: false, right: false });
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);

  const measure = useCallback(() => {
    const strip = stripRef.current;
    if (!strip) return;
    const next = overflowOf(strip);
    setOverflow((current) => (current.left === next.left && current.right === next.right ? current : next));
  }, [stripRef]);

  useLayoutEffect(measure, [measure, changeKey]);

  useEffect(() => {
    const strip = stripRef.current;
    if (!strip || typeof ResizeObserver === 'undefined') return undefined;
    const observer = new ResizeObserver(() => measure());
    observer.observe(strip);
    return () => observer.disconnect();
  }, [stripRef, measure]);

  useEffect(
    () => () => {
      if (timer.current !== null) clearTimeout(timer.current);
    },
    [],
  );

  const scrollBy = useCallback(
    (direction: -1 | 1) => {
      stripRef.current?.scrollBy({ left: direction * TAB_SCROLL_STEP, behavior: 'smooth' });
      if (timer.current !== null) clearTimeout(timer.current);
      timer.current = setTimeout(() => {
        timer.current = null;
        measure();
      }, TAB_REMEASURE_MS);
    },
    [stripRef, measure],
  );

  return { overflow, measure, scrollBy };
}
