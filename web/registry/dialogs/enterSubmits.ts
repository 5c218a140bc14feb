// Enter in a record dialog: a single-line text field (or Ctrl+Enter in a text
// area) closes the dialog, keeping what was typed; every control that has a
// use of its own for Enter keeps it.
import type { KeyboardEvent as ReactKeyboardEvent } from 'react';

/** Input types taken as single-line text fields; '' is an input without a type. */
export const TEXT_INPUT_TYPES: readonly string[] = Object.freeze(['text', 'search', 'number', 'tel', 'email', 'url', '']);

/**
 * Controls that keep Enter: buttons, links, selects, comboboxes, lists and
 * menus, and the date picker, all of whose classes begin with "dt-".
 */
const KEEPS_ENTER =
  'button, a, select, [role="combobox"], [role="listbox"], [role="menu"], [class*="dt-"]';

type EnterEvent = Pick<
  KeyboardEvent | ReactKeyboardEvent,
  'key' | 'defaultPrevented' | 'shiftKey' | 'altKey' | 'ctrlKey' | 'metaKey' | 'target' | 'preventDefault'
>;

function submitsOn(target: EventTarget | null, withCtrl: boolean): boolean {
  if (typeof Element === 'undefined' || !(target instanceof Element)) return false;
  if (target.closest(KEEPS_ENTER) !== null) return false;
  if (withCtrl) return target.tagName === 'TEXTAREA';
  if (target.tagName !== 'INPUT') return false;
  return TEXT_INPUT_TYPES.includes((target.getAttribute('type') ?? '').toLowerCase());
}

/** The keydown handler of a record dialog, running `action` (its close) on a submitting Enter. */
export function enterSubmits(action: () => void): (event: EnterEvent) => void {
  return (event) => {
    if (event.key !== 'Enter' || event.defaultPrevented || event.shiftKey || event.altKey) return;
    if (!submitsOn(event.target, event.ctrlKey || event.metaKey)) return;
    event.preventDefault();
    action();
  };
}
