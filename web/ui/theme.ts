// The current theme: one page-wide id kept in local storage under
// `quovrant:theme` and mirrored to `data-theme` on the document element.
import { isThemeId, type ThemeId } from './themes';

export const THEME_STORAGE_KEY = 'quovrant:theme';

type Listener = () => void;

/** The stored theme id; anything unreadable or unknown gives `pd`. */
export function readStoredTheme(): ThemeId {
  try {
    const value = globalThis.localStorage?.getItem(THEME_STORAGE_KEY);
    return isThemeId(value) ? value : 'pd';
  } catch {
    return 'pd';
  }
}

let current: ThemeId = readStoredTheme();
const listeners = new Set<Listener>();

function writeAttribute(id: ThemeId): void {
  if (typeof document !== 'undefined') document.documentElement.setAttribute('data-theme', id);
}

export function getTheme(): ThemeId {
  return current;
}

export function setTheme(id: ThemeId): void {
  if (!isThemeId(id)) return;
  current = id;
  try {
    globalThis.localStorage?.setItem(THEME_STORAGE_KEY, id);
  } catch {
    // Storage full or blocked: the theme still switches for this page.
  }
  writeAttribute(id);
  for (const listener of [...listeners]) listener();
}

/** Re-reads the stored id and writes it to the document; run before the first render. */
export function applyStoredTheme(): void {
  current = readStoredTheme();
  writeAttribute(current);
}

export function subscribeTheme(listener: Listener): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}
