import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  DEFAULT_BASEMAPS,
  cloneDefaultBasemaps,
  currentBasemaps,
  loadBasemaps,
  loadManifest,
  resetBasemapsForTests,
  type ManifestFetcher,
} from './basemaps';

const atlas = { id: 'atlas', label: 'Atlas', url: 'maps/main/atlas/{z}/{x}/{y}.webp', maxZoom: 5 };
const mainEntry = {
  label: 'Los Santos',
  world: { minX: -5950, maxX: 6450, minY: -4200, maxY: 8200 },
  sizePx: 8192,
  tileSize: 256,
  styles: [atlas],
};

const answer = (body: unknown, ok = true): ManifestFetcher => async () =>
  ({ ok, json: async () => body }) as unknown as Response;

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  resetBasemapsForTests();
});

describe('loadManifest', () => {
  it('takes main from the manifest and leaves cayo built in', async () => {
    const table = await loadManifest(answer({ basemaps: { main: mainEntry, extra: mainEntry }, other: 1 }));
    expect(table.main).toEqual({ id: 'main', ...mainEntry });
    expect(table.cayo).toEqual(DEFAULT_BASEMAPS.cayo);
    expect(Object.keys(table)).toEqual(['main', 'cayo']);
  });

  it.each([
    ['no label keeps the built-in label', {}, 'Cayo Perico'],
    ['an empty label stays empty', { label: '' }, ''],
  ])('%s', async (_name, patch, label) => {
    const { label: _l, ...rest } = mainEntry;
    const table = await loadManifest(answer({ basemaps: { cayo: { ...rest, styles: [], ...patch } } }));
    expect(table.cayo.label).toBe(label);
  });

  it('drops unknown keys of entries and styles', async () => {
    const table = await loadManifest(answer({ basemaps: { main: { ...mainEntry, id: 'cayo', x: 1, styles: [{ ...atlas, y: 2 }] } } }));
    expect(table.main.id).toBe('main');
    expect(table.main).not.toHaveProperty('x');
    expect(table.main.styles[0]).toEqual(atlas);
  });

  const rejected: [string, unknown][] = [
    ['a style maxZoom of 9', { basemaps: { main: { ...mainEntry, styles: [{ ...atlas, maxZoom: 9 }] } } }],
    ['an empty style id', { basemaps: { main: { ...mainEntry, styles: [{ ...atlas, id: '' }] } } }],
    ['an empty url', { basemaps: { main: { ...mainEntry, styles: [{ ...atlas, url: '' }] } } }],
    ['a fractional sizePx', { basemaps: { main: { ...mainEntry, sizePx: 8192.5 } } }],
    ['a missing tileSize', { basemaps: { main: { ...mainEntry, tileSize: undefined } } }],
    ['maxX not above minX', { basemaps: { main: { ...mainEntry, world: { ...mainEntry.world, maxX: -5950 } } } }],
    ['a valid main beside an invalid cayo', { basemaps: { main: mainEntry, cayo: { ...mainEntry, sizePx: 10 } } }],
    ['no basemaps key', { main: mainEntry }],
    ['a body that is not an object', 'index.html'],
  ];
  it.each(rejected)('rejects the whole manifest for %s', async (_name, body) => {
    expect(await loadManifest(answer(body))).toEqual(cloneDefaultBasemaps());
  });

  it.each([
    ['a non-OK answer', answer({ basemaps: { main: mainEntry } }, false)],
    ['a network failure', (async () => Promise.reject(new TypeError('offline'))) as ManifestFetcher],
    [
      'a body that is not JSON',
      (async () => ({ ok: true, json: async () => Promise.reject(new SyntaxError('<')) })) as unknown as ManifestFetcher,
    ],
  ])('falls back to the built-in table on %s', async (_name, fetcher) => {
    expect(await loadManifest(fetcher)).toEqual(cloneDefaultBasemaps());
  });

  it('gives up after 5000 ms on a request that never completes and aborts it', async () => {
    vi.useFakeTimers();
    let signal: AbortSignal | undefined;
    const fetcher: ManifestFetcher = (_url, init) => {
      signal = init.signal;
      return new Promise(() => {});
    };
    const result = loadManifest(fetcher);
    await vi.advanceTimersByTimeAsync(4999);
    expect(signal?.aborted).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(await result).toEqual(cloneDefaultBasemaps());
    expect(signal?.aborted).toBe(true);
  });

  it('a body that arrives after the limit also loses', async () => {
    vi.useFakeTimers();
    const fetcher: ManifestFetcher = async () =>
      ({
        ok: true,
        json: () => new Promise((resolve) => setTimeout(() => resolve({ basemaps: { main: mainEntry } }), 6000)),
      }) as unknown as Response;
    const result = loadManifest(fetcher);
    await vi.advanceTimersByTimeAsync(6000);
    expect((await result).main.styles).toEqual([]);
  });
});

describe('loadBasemaps', () => {
  it('fetches once, shares the promise and makes the table current', async () => {
    const fetchMock = vi.fn(async () => ({ ok: true, json: async () => ({ basemaps: { main: mainEntry } }) }));
    vi.stubGlobal('fetch', fetchMock);
    expect(currentBasemaps()).toBe(DEFAULT_BASEMAPS);
    const first = loadBasemaps();
    expect(loadBasemaps()).toBe(first);
    const table = await first;
    expect(fetchMock).toHaveBeenCalledTimes(1);
    expect(fetchMock.mock.calls[0]).toEqual(['/maps/manifest.json', expect.objectContaining({ signal: expect.any(AbortSignal) })]);
    expect(currentBasemaps()).toBe(table);
    expect(table.main.styles).toEqual([atlas]);
  });

  it('cloneDefaultBasemaps copies deeply, so the built-in table never changes', () => {
    const copy = cloneDefaultBasemaps();
    copy.main.world.minX = 0;
    copy.cayo.styles.push(atlas);
    expect(DEFAULT_BASEMAPS.main.world.minX).toBe(-5950);
    expect(DEFAULT_BASEMAPS.cayo.styles).toEqual([]);
  });
});
