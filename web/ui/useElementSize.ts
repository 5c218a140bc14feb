// The inner size of an element in whole pixels, measured before the first
// paint and followed as the element resizes.
import { useLayoutEffect, useState, type RefObject } from 'react';

export interface ElementSize {
  width: number;
  height: number;
}

/**
 * The element's inner size in whole pixels. `onMeasure`, when given, hears every
 * measurement as it is taken; pass a function that keeps its identity.
 */
export function useElementSize(
  ref: RefObject<HTMLElement | null>,
  onMeasure?: (width: number, height: number) => void,
): ElementSize {
  const [size, setSize] = useState<ElementSize>({ width: 0, height: 0 });
  useLayoutEffect(() => {
    const node = ref.current;
    if (!node) return;
    const measure = (): void => {
      const width = Math.floor(node.clientWidth);
      const height = Math.floor(node.clientHeight);
      setSize((old) => (old.width === width && old.height === height ? old : { width, height }));
      onMeasure?.(width, height);
    };
    measure();
    const observer = new ResizeObserver(measure);
    observer.observe(node);
    return () => observer.disconnect();
  }, [ref, onMeasure]);
  return size;
}
