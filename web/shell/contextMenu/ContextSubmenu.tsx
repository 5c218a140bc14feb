import { useEffect, useLayoutEffect, useRef, useState, type CSSProperties } from 'react';
import { ContextMenuList } from './ContextMenuList';
import type { ContextMenuSubmenu } from './contextMenuStore';
import { MenuItemFace } from './MenuItemFace';
import { CLOSE_SUBMENU_EVENT, levelItems } from './menuKeys';
import { submenuFlips, submenuShift } from './menuPlacement';

interface ContextSubmenuProps {
  item: ContextMenuSubmenu;
  open: boolean;
  onOpen: () => void;
  onClose: () => void;
  /** Focusing this item closes every other open submenu of its level. */
  onFocusItem: () => void;
}

interface Placement {
  flip: boolean;
  shift: number;
}

const UNPLACED: Placement = { flip: false, shift: 0 };

/** A submenu item and, while open, its nested menu, placed inside the window when it opens. */
export function ContextSubmenu({ item, open, onOpen, onClose, onFocusItem }: ContextSubmenuProps) {
  const parentRef = useRef<HTMLButtonElement | null>(null);
  const subRef = useRef<HTMLDivElement | null>(null);
  const [placement, setPlacement] = useState<Placement>(UNPLACED);

  useEffect(() => {
    const parent = parentRef.current;
    if (!parent) return undefined;
    parent.addEventListener(CLOSE_SUBMENU_EVENT, onClose);
    return () => parent.removeEventListener(CLOSE_SUBMENU_EVENT, onClose);
  }, [onClose]);

  // Measured once per opening, before paint, from where it opens unshifted on the right.
  useLayoutEffect(() => {
    const parent = parentRef.current;
    const sub = subRef.current;
    if (!open || !parent || !sub) {
      setPlacement(UNPLACED);
      return;
    }
    const viewport = { width: window.innerWidth, height: window.innerHeight };
    const parentBox = parent.getBoundingClientRect();
    const subBox = sub.getBoundingClientRect();
    setPlacement({ flip: submenuFlips(parentBox, subBox.width, viewport), shift: submenuShift(subBox, viewport) });
  }, [open]);

  const focusFirstItem = () =>
    requestAnimationFrame(() => {
      if (subRef.current) levelItems(subRef.current)[0]?.focus({ preventScroll: true });
    });

  const style: CSSProperties | undefined = placement.shift !== 0 ? { transform: `translateY(${placement.shift}px)` } : undefined;
  return (
    <div className="ctx-sub-wrap">
      <button
        ref={parentRef}
        type="button"
        className="ctx-item"
        role="menuitem"
        aria-haspopup="menu"
        aria-expanded={open}
        onPointerEnter={() => {
          onOpen();
          parentRef.current?.focus({ preventScroll: true });
        }}
        onFocus={onFocusItem}
        onClick={() => {
          onOpen();
          focusFirstItem();
        }}
      >
        <MenuItemFace item={item} />
      </button>
      {open ? (
        <div ref={subRef} className={`ctx-menu ctx-sub${placement.flip ? ' flip' : ''}`} role="menu" aria-label={item.label} style={style}>
          <ContextMenuList items={item.submenu} />
        </div>
      ) : null}
    </div>
  );
}
