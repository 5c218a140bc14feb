// Keyboard navigation inside an open context menu, over its rendered items.
import { isTabKey } from '../tabKey';

const ITEM_SELECTOR = '[role="menuitem"]';

/** The menu (top level or submenu) holding the focused item, else the top level. */
export function currentLevel(root: HTMLElement): HTMLElement {
  const active = root.ownerDocument.activeElement;
  if (active instanceof HTMLElement && root.contains(active)) {
    const level = active.closest('[role="menu"]');
    if (level instanceof HTMLElement && root.contains(level)) return level;
  }
  return root;
}

/** The enabled items of one level; items of deeper submenus are not counted. */
export function levelItems(level: HTMLElement): HTMLElement[] {
  return Array.from(level.querySelectorAll<HTMLElement>(ITEM_SELECTOR)).filter(
    (item) => item.closest('[role="menu"]') === level && !(item as HTMLButtonElement).disabled,
  );
}

/** The item that opened a submenu level. */
function parentItem(level: HTMLElement): HTMLElement | null {
  const wrap = level.parentElement;
  const item = wrap?.firstElementChild;
  return item instanceof HTMLElement && item.matches(ITEM_SELECTOR) ? item : null;
}

/** The page event that tells a submenu item to close its submenu. */
export const CLOSE_SUBMENU_EVENT = 'ctx-close';

function focusItem(item: HTMLElement | undefined): void {
  item?.focus({ preventScroll: true });
}

/**
 * Handles a key pressed while the menu is open (a capture listener on the
 * document): Escape closes; with Ctrl, Meta or Alt the key goes on; every
 * other key stops here and moves the focus among the items.
 */
export function handleMenuKey(event: KeyboardEvent, root: HTMLElement, close: () => void): void {
  if (event.key === 'Escape') {
    event.preventDefault();
    event.stopPropagation();
    close();
    return;
  }
  if (event.ctrlKey || event.metaKey || event.altKey) return;
  event.stopPropagation();
  const level = currentLevel(root);
  const items = levelItems(level);
  const active = root.ownerDocument.activeElement;
  const index = items.findIndex((item) => item === active);
  const count = items.length;
  switch (isTabKey(event) ? 'Tab' : event.key) {
    case 'ArrowDown':
      event.preventDefault();
      if (count > 0) focusItem(items[index < 0 ? 0 : (index + 1) % count]);
      return;
    case 'ArrowUp':
      event.preventDefault();
      if (count > 0) focusItem(items[index < 0 ? count - 1 : (index - 1 + count) % count]);
      return;
    case 'Home':
      event.preventDefault();
      focusItem(items[0]);
      return;
    case 'End':
      event.preventDefault();
      focusItem(items[count - 1]);
      return;
    case 'ArrowRight':
      if (index >= 0 && items[index].getAttribute('aria-haspopup') === 'menu') {
        event.preventDefault();
        items[index].click();
      }
      return;
    case 'ArrowLeft': {
      if (level === root) return;
      event.preventDefault();
      const parent = parentItem(level);
      focusItem(parent ?? undefined);
      parent?.dispatchEvent(new Event(CLOSE_SUBMENU_EVENT));
      return;
    }
    case 'Tab':
      event.preventDefault();
      return;
    default:
  }
}
