// @vitest-environment jsdom
import { act, cleanup, renderHook, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { imagesIdle } from '../maps/imageLoads';
import { WAIT } from '../testDeadline';

const urls = vi.hoisted(() => new Map<string, { resolve: (url: string | null) => void; promise: Promise<string | null> }>());
vi.mock('../media/imageUrls', () => ({
  loadImageUrl: (id: string) => {
    let resolve!: (url: string | null) => void;
    const promise = new Promise<string | null>((done) => (resolve = done));
    urls.set(id, { resolve, promise });
    return promise;
  },
}));

const { useBoardImage } = await import('./useBoardImage');

/** A picture that loads unless its address says "broken". */
class FakeImage {
  onload: (() => void) | null = null;
  onerror: (() => void) | null = null;
  set src(value: string) {
    queueMicrotask(() => (value.includes('broken') ? this.onerror?.() : this.onload?.()));
  }
}

describe('useBoardImage', () => {
  beforeEach(() => {
    urls.clear();
    vi.stubGlobal('Image', FakeImage);
  });
  afterEach(() => {
    cleanup();
    vi.unstubAllGlobals();
  });

  it('counts one pending load until the decoded image has been handed over, then releases it on the next turn', async () => {
    const { result } = renderHook(() => useBoardImage('a'));
    expect(result.current).toBeNull();
    expect(imagesIdle()).toBe(false);
    await act(async () => urls.get('a')?.resolve('blob:a'));
    await waitFor(() => expect(result.current).toBeInstanceOf(FakeImage), WAIT);
    await waitFor(() => expect(imagesIdle()).toBe(true), WAIT);
  });

  it.each([
    ['a missing image', null],
    ['an image that cannot be decoded', 'blob:broken'],
  ])('releases the load of %s at once and stays null', async (_name, url) => {
    const { result } = renderHook(() => useBoardImage('a'));
    await act(async () => urls.get('a')?.resolve(url));
    await waitFor(() => expect(imagesIdle()).toBe(true), WAIT);
    expect(result.current).toBeNull();
  });

  it('ignores the late answer for an id it has moved away from, and forgets its image at once', async () => {
    const { result, rerender } = renderHook(({ id }) => useBoardImage(id), { initialProps: { id: 'a' as string | null } });
    rerender({ id: 'b' });
    await act(async () => urls.get('a')?.resolve('blob:a'));
    expect(result.current).toBeNull();
    await act(async () => urls.get('b')?.resolve('blob:b'));
    await waitFor(() => expect(result.current).not.toBeNull(), WAIT);
    rerender({ id: null });
    expect(result.current).toBeNull();
    await waitFor(() => expect(imagesIdle()).toBe(true), WAIT);
  });

  it('releases its load when the view goes away before the image arrives', async () => {
    const { unmount } = renderHook(() => useBoardImage('a'));
    expect(imagesIdle()).toBe(false);
    unmount();
    expect(imagesIdle()).toBe(true);
    await act(async () => urls.get('a')?.resolve('blob:a'));
    expect(imagesIdle()).toBe(true);
  });
});
