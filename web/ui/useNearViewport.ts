// How near an element of a long list is to being seen: `visible` inside what
// its scrolling list (the nearest scrolling ancestor, or the window) shows,
// `near` within one screen of it, else `far`. Two intersection observers per
// scrolling list, one for each bound, watch all its elements. Without
// intersection observers every element counts as near.
import { useCallback, useEffect, useState } from 'react';

export type Nearness = 'far' | 'near' | 'visible';

interface Watched {
  isNear: boolean;
  isVisible: boolean;
  onChange(nearness: Nearness): void;
}

interface RootWatch {
  near: IntersectionObserver;
  visible: IntersectionObserver;
  watched: Map<Element, Watched>;
}

// The near margin is taken in parts of the list's own size: one screen above and below.
const ONE_SCREEN = '100% 0px';
const watchesByRoot = new Map<Element | null, RootWatch>();

function isScrolling(element: Element): boolean {
  const { overflowY, overflowX } = getComputedStyle(element);
  return /(auto|scroll|overlay)/.test(`${overflowY} ${overflowX}`);
}

/** The nearest ancestor that scrolls its content; null for the window. */
export function scrollingAncestor(element: Element): Element | null {
  for (let node = element.parentElement; node && node !== document.documentElement && node !== document.body; node = node.parentElement) {
    if (isScrolling(node)) return node;
  }
  return null;
}

const nearnessOf = (watched: Watched): Nearness => (watched.isVisible ? 'visible' : watched.isNear ? 'near' : 'far');

function rootWatch(root: Element | null): RootWatch {
  const known = watchesByRoot.get(root);
  if (known) return known;
  const watched = new Map<Element, Watched>();
  const observer = (bound: 'isNear' | 'isVisible', rootMargin: string) =>
    new IntersectionObserver(
      (entries) => {
        for (const entry of entries) {
          const one = watched.get(entry.target);
          if (!one) continue;
          one[bound] = entry.isIntersecting;
          one.onChange(nearnessOf(one));
        }
      },
      { root, rootMargin },
    );
  const watch = { near: observer('isNear', ONE_SCREEN), visible: observer('isVisible', '0px'), watched };
  watchesByRoot.set(root, watch);
  return watch;
}

function watchNearness(element: Element, onChange: (nearness: Nearness) => void): () => void {
  const root = scrollingAncestor(element);
  const watch = rootWatch(root);
  watch.watched.set(element, { isNear: false, isVisible: false, onChange });
  watch.near.observe(element);
  watch.visible.observe(element);
  return () => {
    watch.near.unobserve(element);
    watch.visible.unobserve(element);
    watch.watched.delete(element);
    if (watch.watched.size > 0) return;
    watch.near.disconnect();
    watch.visible.disconnect();
    watchesByRoot.delete(root);
  };
}

const canObserve = () => typeof IntersectionObserver !== 'undefined';

/** A ref for the element and how near it is; `far` until the first observation. */
export function useNearViewport<T extends Element>(): [(element: T | null) => void, Nearness] {
  const [element, setElement] = useState<T | null>(null);
  const [nearness, setNearness] = useState<Nearness>(() => (canObserve() ? 'far' : 'near'));
  const ref = useCallback((node: T | null) => setElement(node), []);

  useEffect(() => {
    if (!element || !canObserve()) return undefined;
    return watchNearness(element, setNearness);
  }, [element]);

  return [ref, nearness];
}
