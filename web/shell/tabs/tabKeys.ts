// The tab keys: next, previous and close. Where they sit among the page's
// other keys is the keyboard map's business.
import { isDesktop } from '../../desktop/ipc';
import { isTabKey } from '../../ui/tabKey';
import { tabsStore, type TabsStore } from './tabsStore';

export type TabKeyAction = 'next' | 'prev' | 'close';

type KeyFacts = Pick<KeyboardEvent, 'key' | 'code' | 'ctrlKey' | 'metaKey' | 'altKey' | 'shiftKey'>;

/** Alt+W by key value or physical key, without Ctrl, Meta or Shift. */
export function isAltW(event: KeyFacts): boolean {
  return (
    event.altKey &&
    !event.ctrlKey &&
    !event.metaKey &&
    !event.shiftKey &&
    (event.key === 'w' || event.key === 'W' || event.code === 'KeyW')
  );
}

/**
 * The tab action of a key press, or null. Ctrl also means Meta; Ctrl+W
 * belongs to the browser outside the desktop host, where Alt+W closes a tab.
 */
export function tabKeyAction(event: KeyFacts, desktop: boolean = isDesktop()): TabKeyAction | null {
  if (isAltW(event)) return 'close';
  const ctrl = event.ctrlKey || event.metaKey;
  if (!ctrl || event.altKey) return null;
  if (isTabKey(event)) return event.shiftKey ? 'prev' : 'next';
  if (event.shiftKey) return null;
  if (event.key === 'PageDown') return 'next';
  if (event.key === 'PageUp') return 'prev';
  if (desktop && (event.key === 'w' || event.key === 'W')) return 'close';
  return null;
}

/** Carries the action out on the tabs; false (key not used) when there are none. */
export function runTabAction(action: TabKeyAction, tabs: TabsStore = tabsStore): boolean {
  const { tabs: list, activeIndex, closeTab, activateTab } = tabs.getState();
  const count = list.length;
  if (count === 0) return false;
  if (action === 'close') closeTab(activeIndex);
  else if (action === 'next') activateTab((activeIndex + 1) % count);
  else activateTab((activeIndex - 1 + count) % count);
  return true;
}
