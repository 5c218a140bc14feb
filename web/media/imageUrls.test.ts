import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

const stored = new Map<string, unknown>();
const reads: string[] = [];
vi.mock('../model/persistence', () => ({
  dbGetImage: async (id: string) => {
    reads.push(id);
    if (id === 'broken') throw new Error('odczyt nie powiódł się');
    return stored.get(id);
  },
}));

const { loadImageUrl, revokeImageUrls } = await import('./imageUrls');

describe('loadImageUrl', () => {
  beforeEach(() => {
    stored.clear();
    reads.length = 0;
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  });
  afterEach(() => {
    revokeImageUrls(['a', 'late']);
    vi.restoreAllMocks();
  });

  it('reads an image once for concurrent calls and answers later calls from the cache', async () => {
    stored.set('a', { id: 'a', blob: new Blob([new Uint8Array([1, 2, 3])], { type: 'image/png' }) });
    const [first, second] = await Promise.all([loadImageUrl('a'), loadImageUrl('a')]);
    expect(first).toMatch(/^blob:/);
    expect(second).toBe(first);
    expect(await loadImageUrl('a')).toBe(first);
    expect(reads).toEqual(['a']);
  });

  it('gives null for a missing, blob-less or unreadable record and looks again next time', async () => {
    expect(await loadImageUrl('late')).toBeNull();
    stored.set('no-blob', { id: 'no-blob' });
    expect(await loadImageUrl('no-blob')).toBeNull();
    expect(await loadImageUrl('broken')).toBeNull();
    stored.set('late', { id: 'late', blob: new Blob(['x']) });
    expect(await loadImageUrl('late')).toMatch(/^blob:/);
    expect(reads).toEqual(['late', 'no-blob', 'broken', 'late']);
  });

  it('forgets revoked addresses', async () => {
    stored.set('a', { id: 'a', blob: new Blob(['x']) });
    const first = await loadImageUrl('a');
    revokeImageUrls(['a']);
    const second = await loadImageUrl('a');
    expect(second).not.toBe(first);
    expect(reads).toEqual(['a', 'a']);
  });
});
