// The page-wide cache of object addresses of recordings, and the version the
// library lists and the player follow to reload.
import { createStore } from 'zustand/vanilla';
import { useStore } from 'zustand';

export const mediaVersionStore = createStore<{ version: number }>(() => ({ version: 0 }));

export function bumpMediaVersion(): void {
  mediaVersionStore.setState((state) => ({ version: state.version + 1 }));
}

export function useMediaVersion(): number {
  return useStore(mediaVersionStore, (state) => state.version);
}

const cache = new Map<string, string>();

/** The cached address of the id, if there is one. */
export function peekObjectUrl(id: string): string | undefined {
  return cache.get(id);
}

/**
 * The cached address of the id, or a new one for the blob. When another call
 * filled the cache while the blob was being made, that address wins.
 */
export async function cachedObjectUrl(id: string, makeBlob: () => Promise<Blob> | Blob): Promise<string> {
  const cached = cache.get(id);
  if (cached !== undefined) return cached;
  const blob = await makeBlob();
  const filled = cache.get(id);
  if (filled !== undefined) return filled;
  const address = URL.createObjectURL(blob);
  cache.set(id, address);
  return address;
}

export function revokeObjectUrl(id: string): void {
  const address = cache.get(id);
  if (address === undefined) return;
  URL.revokeObjectURL(address);
  cache.delete(id);
}

export function revokeMediaUrls(ids: readonly string[]): void {
  if (ids.length === 0) return;
  for (const id of ids) revokeObjectUrl(id);
  bumpMediaVersion();
}
