// Where a context menu and its submenus go so that they stay inside the window.

/** The distance a menu and its submenus keep from the window's edges. */
export const MENU_MARGIN = 4;

export interface Viewport {
  width: number;
  height: number;
}

interface Box {
  left: number;
  top: number;
  width: number;
  height: number;
}

/** The menu's top-left corner: the requested point, pulled inside the window. */
export function placeMenu(x: number, y: number, size: Pick<Box, 'width' | 'height'>, viewport: Viewport): { left: number; top: number } {
  return {
    left: Math.max(MENU_MARGIN, Math.min(x, viewport.width - size.width - MENU_MARGIN)),
    top: Math.max(MENU_MARGIN, Math.min(y, viewport.height - size.height - MENU_MARGIN)),
  };
}

/** A submenu opens to the left when it does not fit on the right and does fit on the left. */
export function submenuFlips(parent: Pick<Box, 'left' | 'width'>, submenuWidth: number, viewport: Viewport): boolean {
  const right = parent.left + parent.width;
  return right + submenuWidth > viewport.width - MENU_MARGIN && parent.left - submenuWidth > MENU_MARGIN;
}

/** The vertical shift that keeps a submenu (measured unshifted) inside the window, its top first. */
export function submenuShift(submenu: Pick<Box, 'top' | 'height'>, viewport: Viewport): number {
  const shift = Math.max(
    MENU_MARGIN - submenu.top,
    Math.min(0, viewport.height - MENU_MARGIN - (submenu.top + submenu.height)),
  );
  // Never a negative zero in a style.
  return shift === 0 ? 0 : shift;
}
