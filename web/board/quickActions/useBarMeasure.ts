// The bar measures itself after every render: its size and the width per
// button. A new value is stored only when it really changed, so measuring
// never renders the bar again and again.
import { useLayoutEffect, useState, type RefObject } from 'react';

export interface BarMeasure {
  width: number;
  height: number;
  perButton: number;
}

export const INITIAL_BAR_MEASURE: BarMeasure = Object.freeze({ width: 320, height: 40, perButton: 33 });

/** The next measure from what was read: the previous one itself when nothing changed enough. */
export function nextBarMeasure(previous: BarMeasure, width: number, height: number, buttons: number): BarMeasure {
  const perButton = buttons > 0 ? width / buttons : previous.perButton;
  const changed =
    width !== previous.width || height !== previous.height || Math.abs(perButton - previous.perButton) > 0.5;
  return changed ? { width, height, perButton } : previous;
}

export function useBarMeasure(bar: RefObject<HTMLElement | null>): BarMeasure {
  const [measure, setMeasure] = useState<BarMeasure>(INITIAL_BAR_MEASURE);
  // eslint-disable-next-line react-hooks/exhaustive-deps -- measures after every render; an unchanged measure keeps the previous object, so nothing re-renders
  useLayoutEffect(() => {
    const node = bar.current;
    if (node === null) return;
    const buttons = node.querySelectorAll('.qa-btn').length;
    setMeasure((previous) => nextBarMeasure(previous, node.offsetWidth, node.offsetHeight, buttons));
  });
  return measure;
}
