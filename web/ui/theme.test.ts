// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';

async function freshTheme() {
  vi.resetModules();
  return import('./theme');
}

describe('theme', () => {
  beforeEach(() => {
    localStorage.clear();
    document.documentElement.removeAttribute('data-theme');
    vi.restoreAllMocks();
  });

  it.each<[string | null, string]>([
    ['crime', 'crime'],
    ['pd', 'pd'],
    ['dark', 'pd'],
    ['', 'pd'],
    ['CRIME', 'pd'],
    [null, 'pd'],
  ])('stored %j applies as %s', async (stored, expected) => {
    if (stored !== null) localStorage.setItem('quovrant:theme', stored);
    const theme = await freshTheme();
    expect(theme.getTheme()).toBe(expected);
    expect(document.documentElement.hasAttribute('data-theme')).toBe(false);
    theme.applyStoredTheme();
    expect(document.documentElement.getAttribute('data-theme')).toBe(expected);
  });

  it('a storage that throws on access gives pd', async () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new DOMException('denied', 'SecurityError');
    });
    const theme = await freshTheme();
    theme.applyStoredTheme();
    expect(document.documentElement.getAttribute('data-theme')).toBe('pd');
  });

  it('setTheme stores, writes the attribute and calls listeners; a failing store still switches', async () => {
    const theme = await freshTheme();
    const seen: string[] = [];
    const listener = vi.fn(() => seen.push(theme.getTheme()));
    const unsubscribe = theme.subscribeTheme(listener);
    vi.spyOn(Storage.prototype, 'setItem').mockImplementationOnce(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    theme.setTheme('crime');
    expect(document.documentElement.getAttribute('data-theme')).toBe('crime');
    expect(listener).toHaveBeenCalledOnce();
    expect(localStorage.getItem('quovrant:theme')).toBeNull();
    theme.setTheme('pd');
    expect(localStorage.getItem('quovrant:theme')).toBe('pd');
    unsubscribe();
    theme.setTheme('crime');
    expect(seen).toEqual(['crime', 'pd']);
  });
});
