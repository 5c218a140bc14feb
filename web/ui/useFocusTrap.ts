import { useEffect, useState, type RefObject } from 'react';
import { DIALOG_SELECTOR } from './keyTargets';
import { isTabKey } from './tabKey';

const TABBABLE =
  'a[href], button:not([disabled]), input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

function topmostModal(): Element | null {
  const modals = document.querySelectorAll('[aria-modal="true"]');
  return modals.length > 0 ? modals[modals.length - 1] : null;
}

/**
 * Keeps Tab inside the dialog while it is the topmost modal, and gives focus
 * back to the element that had it when the dialog goes away.
 */
export function useFocusTrap(dialogRef: RefObject<HTMLElement | null>): void {
  // Read while the dialog first renders: a field inside that takes the focus
  // as it mounts has it already by the time the effect runs.
  const [previous] = useState(() =>
    typeof document !== 'undefined' && document.activeElement instanceof HTMLElement ? document.activeElement : null,
  );
  useEffect(() => {
    const dialog = dialogRef.current;
    if (!dialog) return undefined;

    const onKeyDown = (event: KeyboardEvent) => {
      if (!isTabKey(event)) return;
      const top = topmostModal();
      if (top === null || !(top === dialog || dialog.contains(top))) return;
      const tabbable = Array.from(dialog.querySelectorAll<HTMLElement>(TABBABLE));
      if (tabbable.length === 0) return;
      const first = tabbable[0];
      const last = tabbable[tabbable.length - 1];
      const active = document.activeElement;
      if (!active || !dialog.contains(active)) {
        event.preventDefault();
        first.focus();
      } else if (event.shiftKey && active === first) {
        event.preventDefault();
        last.focus();
      } else if (!event.shiftKey && active === last) {
        event.preventDefault();
        first.focus();
      }
    };
    document.addEventListener('keydown', onKeyDown);

    return () => {
      document.removeEventListener('keydown', onKeyDown);
      queueMicrotask(() => {
        if (dialog.isConnected) return;
        const active = document.activeElement;
        if (active && active.closest(DIALOG_SELECTOR)) return;
        if (previous && previous.isConnected) previous.focus();
      });
    };
  }, [dialogRef, previous]);
}
