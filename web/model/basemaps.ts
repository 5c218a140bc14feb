import { z } from 'zod';
import type { BasemapId } from './registryRecords';

export type { BasemapId };

export interface BasemapStyle {
  id: string;
  label: string;
  /** Path template relative to the page root holding {z}, {x} and {y}. */
  url: string;
  /** Deepest tile level of the style, 0..8. */
  maxZoom: number;
}

export interface BasemapWorld {
  minX: number;
  maxX: number;
  minY: number;
  maxY: number;
}

export interface Basemap {
  id: BasemapId;
  label: string;
  /** Game-world bounds; y grows upwards, the picture's top edge is maxY. */
  world: BasemapWorld;
  sizePx: number;
  tileSize: number;
  /** No styles: the basemap has no tiles and is drawn as a grid. */
  styles: BasemapStyle[];
}

export type BasemapTable = Record<BasemapId, Basemap>;

export const BASEMAP_IDS: readonly BasemapId[] = ['main', 'cayo'];

export const MANIFEST_URL = '/maps/manifest.json';
export const MANIFEST_TIMEOUT_MS = 5000;

function deepFreeze<T>(value: T): T {
  if (value && typeof value === 'object') {
    for (const inner of Object.values(value as object)) deepFreeze(inner);
    Object.freeze(value);
  }
  return value;
}

export const DEFAULT_BASEMAPS: Readonly<BasemapTable> = deepFreeze({
  main: {
    id: 'main',
    label: 'Los Santos',
    world: { minX: -5950, maxX: 6450, minY: -4200, maxY: 8200 },
    sizePx: 8192,
    tileSize: 256,
    styles: [],
  },
  cayo: {
    id: 'cayo',
    label: 'Cayo Perico',
    world: { minX: 3550, maxX: 5750, minY: -6300, maxY: -4100 },
    sizePx: 8192,
    tileSize: 256,
    styles: [],
  },
});

function cloneBasemap(b: Basemap): Basemap {
  return {
    id: b.id,
    label: b.label,
    world: { ...b.world },
    sizePx: b.sizePx,
    tileSize: b.tileSize,
    styles: b.styles.map((s) => ({ ...s })),
  };
}

/** A deep, mutable copy of the built-in table; every load starts from one. */
export function cloneDefaultBasemaps(): BasemapTable {
  return { main: cloneBasemap(DEFAULT_BASEMAPS.main), cayo: cloneBasemap(DEFAULT_BASEMAPS.cayo) };
}

const finite = z.number().finite();

const styleSchema = z.object({
  id: z.string().min(1),
  label: z.string(),
  url: z
    .string()
    .min(1)
    .refine((u) => u.includes('{z}') && u.includes('{x}') && u.includes('{y}')),
  maxZoom: z.number().int().min(0).max(8),
});

const entrySchema = z.object({
  label: z.string().optional(),
  world: z
    .object({ minX: finite, maxX: finite, minY: finite, maxY: finite })
    .refine((w) => w.maxX > w.minX && w.maxY > w.minY),
  sizePx: z.number().int().min(256),
  tileSize: z.number().int().min(16),
  styles: z.array(styleSchema),
});

/** The served manifest; unknown keys (and basemaps other than ours) are dropped. */
export const basemapManifestSchema = z.object({
  basemaps: z.object({
    main: entrySchema.optional(),
    cayo: entrySchema.optional(),
  }),
});

export type BasemapManifest = z.infer<typeof basemapManifestSchema>;

/** Applies a manifest body over a fresh copy of the built-in table; an invalid body changes nothing. */
export function basemapsFromManifest(body: unknown): BasemapTable {
  const table = cloneDefaultBasemaps();
  const parsed = basemapManifestSchema.safeParse(body);
  if (!parsed.success) return table;
  for (const id of BASEMAP_IDS) {
    const entry = parsed.data.basemaps[id];
    if (!entry) continue;
    table[id] = {
      id,
      label: entry.label ?? DEFAULT_BASEMAPS[id].label,
      world: { ...entry.world },
      sizePx: entry.sizePx,
      tileSize: entry.tileSize,
      styles: entry.styles.map((s) => ({ ...s })),
    };
  }
  return table;
}

export type ManifestFetcher = (url: string, init: { signal: AbortSignal }) => Promise<Response>;

/**
 * Reads the served basemap manifest. Never fails: an unreachable, late,
 * non-OK, non-JSON or invalid manifest gives the built-in table.
 */
export async function loadManifest(
  fetcher: ManifestFetcher = (url, init) => fetch(url, init),
  timeoutMs: number = MANIFEST_TIMEOUT_MS,
): Promise<BasemapTable> {
  const controller = new AbortController();
  let timer: ReturnType<typeof setTimeout> | undefined;
  const timedOut = new Promise<undefined>((resolve) => {
    timer = setTimeout(() => {
      controller.abort();
      resolve(undefined);
    }, timeoutMs);
  });
  // Reading the body belongs to the raced work, so a body that arrives late also loses.
  const work = (async (): Promise<unknown> => {
    const response = await fetcher(MANIFEST_URL, { signal: controller.signal });
    if (!response.ok) return undefined;
    return await response.json();
  })().catch(() => undefined);
  try {
    const body = await Promise.race([work, timedOut]);
    return basemapsFromManifest(body);
  } finally {
    clearTimeout(timer);
  }
}

let loadPromise: Promise<BasemapTable> | null = null;
let loadedTable: BasemapTable | null = null;
const listeners = new Set<() => void>();

/** Loads the manifest once per page; every call shares the same promise. */
export function loadBasemaps(): Promise<BasemapTable> {
  if (!loadPromise) {
    loadPromise = loadManifest().then((table) => {
      loadedTable = table;
      for (const listener of [...listeners]) listener();
      return table;
    });
  }
  return loadPromise;
}

/** The loaded table, or the built-in one while nothing has loaded. */
export function currentBasemaps(): Readonly<BasemapTable> {
  return loadedTable ?? DEFAULT_BASEMAPS;
}

/** Subscribes to the arrival of the loaded table (for `useBasemaps`). */
export function subscribeBasemaps(listener: () => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

/** Test seam: forgets the loaded table and the kept promise. */
export function resetBasemapsForTests(table: BasemapTable | null = null): void {
  loadPromise = table ? Promise.resolve(table) : null;
  loadedTable = table;
}
