// The size of the canvas's container, which is also the stage's size.
import { useLayoutEffect, useState } from 'react';
import { setStageSize } from '../../model/stageSize';

/** The size of the container, measured before the first paint and followed afterwards. */
export function useContainerSize(container: React.RefObject<HTMLDivElement | null>) {
  const [size, setSize] = useState({ width: 0, height: 0 });
  useLayoutEffect(() => {
    const node = container.current;
    if (!node) return;
    const measure = (): void => {
      const width = Math.floor(node.clientWidth);
      const height = Math.floor(node.clientHeight);
      setSize((old) => (old.width === width && old.height === height ? old : { width, height }));
      setStageSize(width, height);
    };
    measure();
    const observer = new ResizeObserver(measure);
    observer.observe(node);
    return () => observer.disconnect();
  }, [container]);
  return size;
}
