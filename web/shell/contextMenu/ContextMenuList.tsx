import { useState } from 'react';
import { ContextSubmenu } from './ContextSubmenu';
import { closeContextMenu, isSeparator, isSubmenu, type ContextMenuAction, type ContextMenuItem } from './contextMenuStore';
import { MenuItemFace } from './MenuItemFace';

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
