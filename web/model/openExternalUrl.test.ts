// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { openExternalUrl } from './mediaFiles';
import { storageBackendStore, type DesktopApi } from './storageBackendStore';

afterEach(() => {
  storageBackendStore.setState({ api: null });
  vi.restoreAllMocks();
});

describe('openExternalUrl', () => {
  it('opens a new window without an opener in a browser', () => {
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    openExternalUrl('https://example.org/film');
    expect(open).toHaveBeenCalledWith('https://example.org/film', '_blank', 'noopener');
  });

  it('asks the desktop host to open the address', () => {
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    const openUrl = vi.fn(async () => {});
    storageBackendStore.setState({ api: { openUrl } as unknown as DesktopApi });
    openExternalUrl('https://example.org/film');
    expect(openUrl).toHaveBeenCalledWith('https://example.org/film');
    expect(open).not.toHaveBeenCalled();
  });
});
