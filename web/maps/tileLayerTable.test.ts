import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { imagesIdle, whenImagesLoaded } from './imageLoads';
import { lruCache } from './lruCache';
import { loadTileImage, resetTileCache, TILE_CACHE_SIZE, tileCache } from './tileCache';
import { TileLayerTable } from './tileLayerTable';

/** A picture that loads when the test says so; "bad" URLs fail. */
class FakeImage {
  static made: FakeImage[] = [];
  onload: (() => void) | null = null;
  onerror: (() => void) | null = null;
  private url = '';
  constructor() {
    FakeImage.made.push(this);
  }
  set src(url: string) {
    this.url = url;
  }
  get src(): string {
    return this.url;
  }
  settle(): void {
    if (this.url.includes('bad')) this.onerror?.();
    else this.onload?.();
  }
}

const requested = () => FakeImage.made.map((image) => image.src);

function settleAll(): Promise<void> {
  for (const image of FakeImage.made) image.settle();
  return new Promise((resolve) => setTimeout(resolve, 0));
}

beforeEach(() => {
  FakeImage.made = [];
  resetTileCache();
  vi.stubGlobal('Image', FakeImage);
});

afterEach(async () => {
  await settleAll();
  vi.unstubAllGlobals();
});

describe('lruCache', () => {
  it('drops the least recently read entry; has does not count as a read', () => {
    const cache = lruCache<string, number>(2);
    cache.set('a', 1);
    cache.set('b', 2);
    expect(cache.has('a')).toBe(true);
    cache.set('c', 3);
    expect(cache.has('a')).toBe(false);
    cache.get('b');
    cache.set('d', 4);
    expect([cache.has('b'), cache.has('c'), cache.has('d')]).toEqual([true, false, true]);
  });
});

describe('tile loading', () => {
  it('loads a URL once while it is in flight and counts it until it settles', async () => {
    const first = loadTileImage('/t/0/0/0.webp');
    const second = loadTileImage('/t/0/0/0.webp');
    expect(second).toBe(first);
    expect(requested()).toEqual(['/t/0/0/0.webp']);
    let loaded = false;
    const waiting = whenImagesLoaded().then(() => (loaded = true));
    await Promise.resolve();
    expect(loaded).toBe(false);
    expect(imagesIdle()).toBe(false);
    FakeImage.made[0].settle();
    await waiting;
    expect(imagesIdle()).toBe(true);
    expect(tileCache.get('/t/0/0/0.webp')).toBe(FakeImage.made[0]);
  });

  it('keeps a failed tile as nothing to draw and does not ask for it again after scrolling away and back', async () => {
    const redraws = vi.fn();
    const table = new TileLayerTable(redraws);
    table.show(['/bad/0/0/0.webp', '/t/0/1/0.webp']);
    await settleAll();
    expect(redraws).toHaveBeenCalledTimes(2);
    expect(table.picture('/bad/0/0/0.webp')).toBeNull();
    table.show(['/t/0/2/0.webp']);
    table.show(['/bad/0/0/0.webp', '/t/0/1/0.webp']);
    await settleAll();
    expect(requested()).toEqual(['/bad/0/0/0.webp', '/t/0/1/0.webp', '/t/0/2/0.webp']);
    expect(table.picture('/bad/0/0/0.webp')).toBeNull();
  });

  it('caches a tile arriving after the layer moved on but redraws nothing', async () => {
    const redraws = vi.fn();
    const table = new TileLayerTable(redraws);
    table.show(['/t/1/0/0.webp']);
    table.show(['/t/1/1/0.webp']);
    FakeImage.made[0].settle();
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(redraws).not.toHaveBeenCalled();
    expect(tileCache.has('/t/1/0/0.webp')).toBe(true);
    FakeImage.made[1].settle();
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(redraws).toHaveBeenCalledTimes(1);
  });

  it('redraws nothing for a tile arriving after its layer was taken away', async () => {
    const redraws = vi.fn();
    const table = new TileLayerTable(redraws);
    table.show(['/t/3/0/0.webp']);
    table.detach();
    await settleAll();
    expect(redraws).not.toHaveBeenCalled();
    expect(tileCache.has('/t/3/0/0.webp')).toBe(true);
  });

  it('keeps drawing a visible tile that the page-wide cache has evicted', async () => {
    const table = new TileLayerTable(() => {});
    table.show(['/t/2/0/0.webp']);
    await settleAll();
    const picture = table.picture('/t/2/0/0.webp');
    expect(picture).not.toBeNull();
    for (let i = 0; i < TILE_CACHE_SIZE; i++) void loadTileImage(`/t/8/${i}/0.webp`);
    await settleAll();
    expect(tileCache.has('/t/2/0/0.webp')).toBe(false);
    expect(table.picture('/t/2/0/0.webp')).toBe(picture);
  });
});
