// After a press that only closes an overlay drawer, the rest of that click
// must not reach the canvas below.

export const DRAWER_CLICK_EVENTS = [
  'pointerdown',
  'pointermove',
  'pointerup',
  'mousedown',
  'mousemove',
  'mouseup',
  'touchstart',
  'touchmove',
  'touchend',
  'click',
  'dblclick',
  'contextmenu',
  'auxclick',
] as const;

export const CLICK_THROUGH_GUARD_MS = 1500;

const ENDING = new Set(['click', 'contextmenu', 'auxclick']);

/** Stops the pressing event and every pointer event of the same click. */
export function swallowClickThrough(event: Event, target: Window = window): void {
  event.stopPropagation();
  event.stopImmediatePropagation();
  let timer: ReturnType<typeof setTimeout> | null = null;
  const remove = () => {
    if (timer !== null) clearTimeout(timer);
    timer = null;
    for (const type of DRAWER_CLICK_EVENTS) target.removeEventListener(type, stop, true);
  };
  function stop(next: Event) {
    next.stopPropagation();
    next.stopImmediatePropagation();
    if (ENDING.has(next.type)) remove();
  }
  for (const type of DRAWER_CLICK_EVENTS) target.addEventListener(type, stop, true);
  timer = setTimeout(remove, CLICK_THROUGH_GUARD_MS);
}
