// Whether an element of a long list is near enough to be seen soon: within
// one screen of what its scrolling list shows (the nearest scrolling
// ancestor, or the window). One intersection observer per scrolling list
// watches all its elements. Without intersection observers every element
// counts as near.
import { useCallback, useEffect, useState } from 'react';

type Watcher = (isNear: boolean) => void;

interface RootWatch {
  observer: IntersectionObserver;
  watchers: Map<Element, Watcher>;
}

// The margin is taken in parts of the list's own size: one screen above and below.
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

function rootWatch(root: Element | null): RootWatch {
  const known = watchesByRoot.get(root);
  if (known) return known;
  const watchers = new Map<Element, Watcher>();
  const observer = new IntersectionObserver(
    (entries) => {
      for (const entry of entries) watchers.get(entry.target)?.(entry.isIntersecting);
    },
    { root, rootMargin: ONE_SCREEN },
  );
  const watch = { observer, watchers };
  watchesByRoot.set(root, watch);
  return watch;
}

function watchNear(element: Element, onChange: Watcher): () => void {
  const root = scrollingAncestor(element);
  const watch = rootWatch(root);
  watch.watchers.set(element, onChange);
  watch.observer.observe(element);
  return () => {
    watch.observer.unobserve(element);
    watch.watchers.delete(element);
    if (watch.watchers.size > 0) return;
    watch.observer.disconnect();
    watchesByRoot.delete(root);
  };
}

const canObserve = () => typeof IntersectionObserver !== 'undefined';

/** A ref for the element and whether it is near; false until the first observation. */
export function useNearViewport<T extends Element>(): [(element: T | null) => void, boolean] {
  const [element, setElement] = useState<T | null>(null);
  const [isNear, setNear] = useState(() => !canObserve());
  const ref = useCallback((node: T | null) => setElement(node), []);

  useEffect(() => {
    if (!element || !canObserve()) return undefined;
    return watchNear(element, setNear);
  }, [element]);

  return [ref, isNear];
}
