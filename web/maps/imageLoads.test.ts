import { describe, expect, it } from 'vitest';
import { beginImageLoad, imagesIdle, whenImagesLoaded } from './imageLoads';

describe('image-load counter', () => {
  it('resolves waiters only when the last load ends, and each load ends once however often it is released', async () => {
    expect(imagesIdle()).toBe(true);
    await whenImagesLoaded();
    const first = beginImageLoad();
    const second = beginImageLoad();
    let resolved = false;
    const waiting = whenImagesLoaded().then(() => (resolved = true));
    first();
    first();
    await Promise.resolve();
    expect(resolved).toBe(false);
    expect(imagesIdle()).toBe(false);
    second();
    await waiting;
    expect(resolved).toBe(true);
    expect(imagesIdle()).toBe(true);
  });
});
