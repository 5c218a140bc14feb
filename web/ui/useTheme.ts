import { useSyncExternalStore } from 'react';
import { getTheme, setTheme, subscribeTheme } from './theme';
import { THEMES, type Theme, type ThemeId } from './themes';

/** The current theme record; re-renders its user on every switch. */
export function useTheme(): { theme: Theme; setTheme: (id: ThemeId) => void } {
  const id = useSyncExternalStore(subscribeTheme, getTheme, getTheme);
  return { theme: THEMES[id], setTheme };
}
