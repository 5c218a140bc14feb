// Whether the user is working the board canvas right now: a press that began
// on it (not on the bar or a window's move handle) until its release, and a
// wheel turn over it until 250 ms after the last notch.
import { useEffect, useState } from 'react';

export const WHEEL_QUIET_MS = 250;

const CANVAS = '[data-testid="board-canvas"]';
const OWN_CONTROLS = '.quick-actions, .window-move-handle';

function closest(target: EventTarget | null, selector: string): Element | null {
  return target instanceof Element ? target.closest(selector) : null;
}

export function useCanvasActivity(): boolean {
  const [pressed, setPressed] = useState(false);
  const [wheeling, setWheeling] = useState(false);
  useEffect(() => {
    let timer: ReturnType<typeof setTimeout> | null = null;
    const onDown = (event: PointerEvent): void => {
      if (closest(event.target, CANVAS) !== null && closest(event.target, OWN_CONTROLS) === null) setPressed(true);
    };
    const onUp = (): void => setPressed(false);
    const onWheel = (event: WheelEvent): void => {
      if (closest(event.target, CANVAS) === null) return;
      setWheeling(true);
      if (timer !== null) clearTimeout(timer);
      timer = setTimeout(() => {
        timer = null;
        setWheeling(false);
      }, WHEEL_QUIET_MS);
    };
    window.addEventListener('pointerdown', onDown, true);
    window.addEventListener('pointerup', onUp, true);
    window.addEventListener('pointercancel', onUp, true);
    window.addEventListener('wheel', onWheel, { capture: true, passive: true });
    return () => {
      window.removeEventListener('pointerdown', onDown, true);
      window.removeEventListener('pointerup', onUp, true);
      window.removeEventListener('pointercancel', onUp, true);
      window.removeEventListener('wheel', onWheel, true);
      if (timer !== null) clearTimeout(timer);
    };
  }, []);
  return pressed || wheeling;
}
