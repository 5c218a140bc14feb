// Escape anywhere on the page closes a dialog while it is the topmost one,
// unless something inside has taken the key already.
import { useEffect, useRef, type RefObject } from 'react';
import { isTopmostDialog } from './keyTargets';

/** Calls the latest `close` on Escape while `dialog` is the page's topmost dialog. */
export function useEscapeCloses(dialog: RefObject<HTMLElement | null>, close: () => void): void {
  const closeRef = useRef(close);
  useEffect(() => {
    closeRef.current = close;
  });
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== 'Escape' || event.defaultPrevented || !isTopmostDialog(dialog.current)) return;
      event.preventDefault();
      closeRef.current();
    };
    document.addEventListener('keydown', onKeyDown);
    return () => document.removeEventListener('keydown', onKeyDown);
  }, [dialog]);
}
