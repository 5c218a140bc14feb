// @vitest-environment jsdom
import { act, cleanup, renderHook, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { imagesIdle } from '../maps/imageLoads';
import { WAIT } from '../testDeadline';

const urls = vi.hoisted(() => new Map<string, { resolve: (url: string | null) => void; promise: Promise<string | null> }>());
const reads = vi.hoisted(() => ({ count: 0 }));
vi.mock('../media/imageUrls', () => ({
  loadImageUrl: (id: string) => {
    reads.count += 1;
    let resolve!: (url: string | null) => void;
    const promise = new Promise<string | null>((done) => (resolve = done));
    urls.set(id, { resolve, promise });
    return promise;
  },
}));

const { useBoardImage } = await import('./useBoardImage');
const { IMAGE_BATCH_MS } = await import('./boardImages');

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
    reads.count = 0;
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

  it('loads an image once for all the views that show it, and hands them the same picture', async () => {
    const first = renderHook(() => useBoardImage('a'));
    const second = renderHook(() => useBoardImage('a'));
    expect(reads.count).toBe(1);
    await act(async () => urls.get('a')?.resolve('blob:a'));
    await waitFor(() => expect(first.result.current).toBeInstanceOf(FakeImage), WAIT);
    expect(second.result.current).toBe(first.result.current);
    // A view that comes later gets the picture at once, without a load.
    const third = renderHook(() => useBoardImage('a'));
    expect(third.result.current).toBe(first.result.current);
    expect(reads.count).toBe(1);
    await waitFor(() => expect(imagesIdle()).toBe(true), WAIT);
  });

  it('drops the picture when no view holds it any more, so the next view loads it again', async () => {
    const first = renderHook(() => useBoardImage('a'));
    const second = renderHook(() => useBoardImage('a'));
    await act(async () => urls.get('a')?.resolve('blob:a'));
    await waitFor(() => expect(first.result.current).not.toBeNull(), WAIT);
    first.unmount();
    const third = renderHook(() => useBoardImage('a'));
    expect(third.result.current).toBe(second.result.current);
    expect(reads.count).toBe(1);
    second.unmount();
    third.unmount();
    const later = renderHook(() => useBoardImage('a'));
    expect(later.result.current).toBeNull();
    expect(reads.count).toBe(2);
  });

  it('leaves every view of an image that fails without a picture, and tries again once none holds it', async () => {
    const first = renderHook(() => useBoardImage('a'));
    const second = renderHook(() => useBoardImage('a'));
    await act(async () => urls.get('a')?.resolve('blob:broken'));
    await waitFor(() => expect(imagesIdle()).toBe(true), WAIT);
    expect([first.result.current, second.result.current]).toEqual([null, null]);
    expect(reads.count).toBe(1);
    first.unmount();
    second.unmount();
    renderHook(() => useBoardImage('a'));
    expect(reads.count).toBe(2);
  });

  it('hands over images that finish close together in one render', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    try {
      let renders = 0;
      const { result } = renderHook(() => {
        renders += 1;
        return [useBoardImage('a'), useBoardImage('b'), useBoardImage('c')];
      });
      const before = renders;
      for (const id of ['a', 'b', 'c']) await act(async () => urls.get(id)?.resolve(`blob:${id}`));
      expect(renders).toBe(before);
      await act(async () => vi.advanceTimersByTime(IMAGE_BATCH_MS));
      expect(result.current.every((image) => image instanceof FakeImage)).toBe(true);
      expect(renders - before).toBe(1);
      expect(imagesIdle()).toBe(false);
      await act(async () => vi.runAllTimers());
      expect(imagesIdle()).toBe(true);
    } finally {
      vi.useRealTimers();
    }
  });
});
