// One level of a context menu and its submenus, which hold levels of their own.
import { useEffect, useLayoutEffect, useRef, useState, type CSSProperties } from 'react';
import {
  closeContextMenu,
  isSeparator,
  isSubmenu,
  type ContextMenuAction,
  type ContextMenuItem,
  type ContextMenuSubmenu,
} from './contextMenuStore';
import { MenuItemFace } from './MenuItemFace';
import { CLOSE_SUBMENU_EVENT, levelItems } from './menuKeys';
import { submenuFlips, submenuShift } from './menuPlacement';

function ActionItem({ item, onFocus }: { item: ContextMenuAction; onFocus: () => void }) {
  return (
    <button
      type="button"
      className="ctx-item"
      role="menuitem"
      disabled={item.disabled === true}
      onPointerEnter={(event) => {
        if (item.disabled !== true) event.currentTarget.focus({ preventScroll: true });
      }}
      onFocus={onFocus}
      onClick={() => {
        // The menu closes before the action, so an action may open another menu.
        closeContextMenu();
        item.run();
      }}
    >
      <MenuItemFace item={item} />
    </button>
  );
}

/** One level of a context menu; at most one of its submenus is open. */
export function ContextMenuList({ items }: { items: readonly ContextMenuItem[] }) {
  const [openIndex, setOpenIndex] = useState<number | null>(null);
  return (
    <>
      {items.map((item, index) => {
        if (isSeparator(item)) return <hr key={index} className="ctx-sep" role="separator" />;
        if (isSubmenu(item)) {
          return (
            <ContextSubmenu
              key={index}
              item={item}
              open={openIndex === index}
              onOpen={() => setOpenIndex(index)}
              onClose={() => setOpenIndex((current) => (current === index ? null : current))}
              onFocusItem={() => setOpenIndex((current) => (current === index ? current : null))}
            />
          );
        }
        return <ActionItem key={index} item={item} onFocus={() => setOpenIndex(null)} />;
      })}
    </>
  );
}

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
function ContextSubmenu({ item, open, onOpen, onClose, onFocusItem }: ContextSubmenuProps) {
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
