import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { db } from './localDatabase';
import { resolveMediaUrl, setMediaFileAddress, storeMediaFile } from './mediaFiles';
import { audioRecord as record } from './mediaRecordFixtures';
import { cachedObjectUrl, mediaVersionStore, revokeMediaUrls } from './objectUrls';
import { storageBackendStore, type DesktopApi } from './storageBackendStore';

/** Only the members the media functions use. */
function desktopApi(overrides: Partial<DesktopApi> = {}): DesktopApi {
  return {
    rootPath: '/dane',
    hasMediaFile: vi.fn(async () => true),
    mediaFilePath: vi.fn(() => '/dane/quovra/a.mp3'),
    readMediaBytes: vi.fn(async () => new Uint8Array([1, 2, 3])),
    writeMediaFile: vi.fn(async () => {}),
    openUrl: vi.fn(async () => {}),
    ...overrides,
  } as DesktopApi;
}

beforeEach(async () => {
  await db.open();
  await db.media.clear();
});

afterEach(() => {
  storageBackendStore.setState({ api: null });
  setMediaFileAddress(null);
  vi.restoreAllMocks();
});

describe('object addresses', () => {
  it('gives one address per id until it is revoked', async () => {
    const blob = new Blob(['x']);
    const first = await resolveMediaUrl(record('r1', { blob }));
    expect(first).toMatch(/^blob:/);
    expect(await resolveMediaUrl(record('r1', { blob }))).toBe(first);
    const version = mediaVersionStore.getState().version;
    revokeMediaUrls(['r1']);
    expect(mediaVersionStore.getState().version).toBe(version + 1);
    const second = await resolveMediaUrl(record('r1', { blob }));
    expect(second).not.toBe(first);
    revokeMediaUrls([]);
    expect(mediaVersionStore.getState().version).toBe(version + 1);
  });

  it('lets the first of two concurrent calls win', async () => {
    let release!: (blob: Blob) => void;
    const slow = cachedObjectUrl('r2', () => new Promise<Blob>((resolve) => (release = resolve)));
    const fast = await cachedObjectUrl('r2', () => new Blob(['b']));
    release(new Blob(['a']));
    expect(await slow).toBe(fast);
  });

  it('has no address in a browser for a record without bytes', async () => {
    expect(await resolveMediaUrl(record('r3'))).toBeNull();
  });
});

describe('desktop variant', () => {
  it('yields null without reading bytes when the file is missing or the check fails', async () => {
    const api = desktopApi({ hasMediaFile: vi.fn(async () => false) });
    storageBackendStore.setState({ api });
    expect(await resolveMediaUrl(record('d1'))).toBeNull();
    api.hasMediaFile = vi.fn(() => Promise.reject(new Error('x')));
    expect(await resolveMediaUrl(record('d1'))).toBeNull();
    expect(api.readMediaBytes).not.toHaveBeenCalled();
  });

  it('uses the host file address when installed, else the read bytes', async () => {
    const api = desktopApi();
    storageBackendStore.setState({ api });
    expect(await resolveMediaUrl(record('d2'))).toMatch(/^blob:/);
    expect(api.readMediaBytes).toHaveBeenCalledTimes(1);
    setMediaFileAddress((path) => `asset://localhost${path}`);
    expect(await resolveMediaUrl(record('d3'))).toBe('asset://localhost/dane/quovra/a.mp3');
  });

  it('stores a recording in the folder and the database without its bytes', async () => {
    const api = desktopApi();
    storageBackendStore.setState({ api });
    const blob = new Blob(['abc']);
    const stored = await storeMediaFile(record('d4', { blob }), blob);
    expect('blob' in stored).toBe(false);
    expect(api.writeMediaFile).toHaveBeenCalledWith(stored, blob, undefined);
    expect(await db.media.get('d4')).toEqual(stored);
  });
});

describe('browser variant', () => {
  it('stores the bytes in the database and reports full progress once', async () => {
    const progress = vi.fn();
    const blob = new Blob(['abcd']);
    const stored = await storeMediaFile(record('b1'), blob, progress);
    expect(stored.blob).toBe(blob);
    expect(progress.mock.calls).toEqual([[4, 4]]);
    expect((await db.media.get('b1'))?.name).toBe('a.mp3');
  });
});
