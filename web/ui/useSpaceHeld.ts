import { useEffect, useRef, useState, type RefObject } from 'react';

const INTERACTIVE = 'button, a, input, textarea, select, [role], [contenteditable]';

/** Whether Space pressed on this target may start hand panning of the container. */
export function canSpacePan(target: EventTarget | null, container: Element | null): boolean {
  if (typeof Element === 'undefined' || !(target instanceof Element)) return true;
  if (target === document.body || target === document.documentElement) return true;
  if (!container || !container.contains(target)) return false;
  if (target === container) return true;
  return target.closest(INTERACTIVE) === null || !container.contains(target.closest(INTERACTIVE));
}

/** Tracks a held Space key over a canvas container. */
export function useSpaceHeld(containerRef: RefObject<HTMLElement | null>): {
  current: RefObject<boolean>;
  held: boolean;
} {
  const current = useRef(false);
  const [held, setHeld] = useState(false);

  useEffect(() => {
    const update = (value: boolean) => {
      if (current.current === value) return;
      current.current = value;
      setHeld(value);
    };
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.code !== 'Space') return;
      if (!canSpacePan(event.target, containerRef.current)) return;
      event.preventDefault();
      update(true);
    };
    const onKeyUp = (event: KeyboardEvent) => {
      if (event.code === 'Space') update(false);
    };
    const onBlur = () => update(false);
    window.addEventListener('keydown', onKeyDown);
    window.addEventListener('keyup', onKeyUp);
    window.addEventListener('blur', onBlur);
    return () => {
      window.removeEventListener('keydown', onKeyDown);
      window.removeEventListener('keyup', onKeyUp);
      window.removeEventListener('blur', onBlur);
    };
  }, [containerRef]);

  return { current, held };
}
