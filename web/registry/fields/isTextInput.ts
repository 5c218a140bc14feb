/** True for an input, a text area or a content-editable element: where a paste is typed text. */
export function isTextInput(target: EventTarget | null): boolean {
  if (typeof Element === 'undefined' || !(target instanceof Element)) return false;
  if (target.tagName === 'INPUT' || target.tagName === 'TEXTAREA') return true;
  return target instanceof HTMLElement && target.isContentEditable;
}
