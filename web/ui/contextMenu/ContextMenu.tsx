import { useEffect, useLayoutEffect, useRef, useState, type RefObject } from 'react';
import { onPaletteOpen } from '../paletteStore';
import { ContextMenuList } from './ContextMenuList';
import { closeContextMenu, type ContextMenuModel } from './contextMenuStore';
import { handleMenuKey, levelItems } from './menuKeys';
import { placeMenu } from './menuPlacement';

/** Closes the menu on a press or wheel outside it, a lost window focus, a resize and the palette opening. */
function useClosingRules(menuRef: RefObject<HTMLDivElement | null>): void {
  useEffect(() => {
    const outside = (event: Event) => {
      const root = menuRef.current;
      if (!root || !(event.target instanceof Node) || !root.contains(event.target)) closeContextMenu();
    };
    const onKeyDown = (event: KeyboardEvent) => {
      if (menuRef.current) handleMenuKey(event, menuRef.current, closeContextMenu);
    };
    document.addEventListener('pointerdown', outside, true);
    document.addEventListener('wheel', outside, { capture: true, passive: true });
    document.addEventListener('keydown', onKeyDown, true);
    window.addEventListener('blur', closeContextMenu);
    window.addEventListener('resize', closeContextMenu);
    const stopPaletteWatch = onPaletteOpen(closeContextMenu);
    return () => {
      document.removeEventListener('pointerdown', outside, true);
      document.removeEventListener('wheel', outside, true);
      document.removeEventListener('keydown', onKeyDown, true);
      window.removeEventListener('blur', closeContextMenu);
      window.removeEventListener('resize', closeContextMenu);
      stopPaletteWatch();
    };
  }, [menuRef]);
}

/**
 * The open context menu: placed inside the window before it is painted; it
 * takes the focus when it opens and gives it back when it closes.
 */
export function ContextMenu({ x, y, items }: ContextMenuModel) {
  const menuRef = useRef<HTMLDivElement | null>(null);
  const [position, setPosition] = useState({ left: x, top: y });

  useLayoutEffect(() => {
    const menu = menuRef.current;
    if (!menu) return;
    const size = menu.getBoundingClientRect();
    setPosition(placeMenu(x, y, size, { width: window.innerWidth, height: window.innerHeight }));
  }, [x, y]);

  useLayoutEffect(() => {
    const menu = menuRef.current;
    const previous = document.activeElement;
    if (menu) levelItems(menu)[0]?.focus({ preventScroll: true });
    return () => {
      if (!(previous instanceof HTMLElement) || !previous.isConnected) return;
      const now = document.activeElement;
      const lost = now === null || now === document.body || (menu !== null && menu.contains(now));
      if (lost) previous.focus({ preventScroll: true });
    };
  }, []);

  useClosingRules(menuRef);

  return (
    <div
      ref={menuRef}
      className="ctx-menu"
      role="menu"
      aria-label="Menu kontekstowe"
      data-testid="context-menu"
      style={{ left: position.left, top: position.top }}
      onContextMenu={(event) => event.preventDefault()}
    >
      <ContextMenuList items={items} />
    </div>
  );
}
