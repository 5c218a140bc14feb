// @vitest-environment jsdom
import { describe, expect, it, vi } from 'vitest';
import { flushOnPageHide } from './flushOnPageHide';

function setVisibility(state: DocumentVisibilityState) {
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => state });
  document.dispatchEvent(new Event('visibilitychange'));
}

describe('flushOnPageHide', () => {
  it('flushes when the page is left or hidden, not when it becomes visible, until removed', () => {
    const flushSaves = vi.fn(() => Promise.resolve());
    const remove = flushOnPageHide({ getState: () => ({ flushSaves }) });
    window.dispatchEvent(new Event('pagehide'));
    setVisibility('visible');
    setVisibility('hidden');
    expect(flushSaves).toHaveBeenCalledTimes(2);
    remove();
    window.dispatchEvent(new Event('pagehide'));
    setVisibility('hidden');
    expect(flushSaves).toHaveBeenCalledTimes(2);
  });
});
