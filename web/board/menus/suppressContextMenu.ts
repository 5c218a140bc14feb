// A keyboard-opened menu makes the browser send a context-menu event of its
// own; the pointer handlers open nothing while the deadline set here runs.

let deadline = 0;

export const CONTEXT_MENU_SUPPRESS_MS = 500;

export function suppressContextMenu(ms = CONTEXT_MENU_SUPPRESS_MS): void {
  deadline = Date.now() + ms;
}

export function isContextMenuSuppressed(): boolean {
  return Date.now() < deadline;
}
