// The page runs inside the desktop host when the host has injected its
// command bridge into the page's global scope.

/** Name of the global object the desktop host injects before the page runs. */
export const DESKTOP_BRIDGE_GLOBAL = '__MORVENNA_IPC__';

export function isDesktop(): boolean {
  if (typeof window === 'undefined') return false;
  const bridge = (window as unknown as Record<string, unknown>)[DESKTOP_BRIDGE_GLOBAL];
  return bridge !== undefined && bridge !== null;
}
