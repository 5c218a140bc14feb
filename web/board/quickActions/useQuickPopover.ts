// The bar's open popover: toggled by its button, closed by Escape (taken
// before anyone else), by a press outside the bar and by a new selection.
import { useCallback, useEffect, useState, type RefObject } from 'react';
import type { QuickPopover } from './QuickActionsPopover';

export function useQuickPopover(
  bar: RefObject<HTMLElement | null>,
  selection: readonly string[],
): [QuickPopover | null, (kind: QuickPopover) => void] {
  const [open, setOpen] = useState<QuickPopover | null>(null);
  useEffect(() => setOpen(null), [selection]);
  useEffect(() => {
    if (open === null) return undefined;
    const onKey = (event: KeyboardEvent): void => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      event.stopPropagation();
      setOpen(null);
    };
    const onPress = (event: PointerEvent): void => {
      const root = bar.current;
      if (root === null || !(event.target instanceof Node) || !root.contains(event.target)) setOpen(null);
    };
    document.addEventListener('keydown', onKey, true);
    document.addEventListener('pointerdown', onPress, true);
    return () => {
      document.removeEventListener('keydown', onKey, true);
      document.removeEventListener('pointerdown', onPress, true);
    };
  }, [open, bar]);
  const toggle = useCallback((kind: QuickPopover) => setOpen((current) => (current === kind ? null : kind)), []);
  return [open, toggle];
}
