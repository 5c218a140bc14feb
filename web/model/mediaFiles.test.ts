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
    removeMediaFile: vi.fn(async () => {}),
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
    expect(api.writeMediaFile).toHaveBeenCalledWith(stored, blob, undefined, undefined);
    expect(await db.media.get('d4')).toEqual(stored);
    expect(api.removeMediaFile).not.toHaveBeenCalled();
  });

  it('removes the written file again when its record cannot be stored', async () => {
    const api = desktopApi();
    storageBackendStore.setState({ api });
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    vi.spyOn(db.media, 'put').mockRejectedValueOnce(new Error('Baza niedostępna'));
    const blob = new Blob(['abc']);
    await expect(storeMediaFile(record('d5', { blob }), blob)).rejects.toThrow('Baza niedostępna');
    expect(api.writeMediaFile).toHaveBeenCalledTimes(1);
    expect(api.removeMediaFile).toHaveBeenCalledWith(expect.objectContaining({ id: 'd5' }));
    expect(await db.media.get('d5')).toBeUndefined();
  });

  it('given up while the file is written, stores no record and removes the file', async () => {
    const controller = new AbortController();
    const api = desktopApi({
      writeMediaFile: vi.fn(async () => {
        controller.abort();
      }),
    });
    storageBackendStore.setState({ api });
    const blob = new Blob(['abc']);
    await expect(storeMediaFile(record('d6', { blob }), blob, undefined, controller.signal)).rejects.toThrow();
    expect(api.writeMediaFile).toHaveBeenCalledWith(expect.objectContaining({ id: 'd6' }), blob, undefined, controller.signal);
    expect(api.removeMediaFile).toHaveBeenCalledWith(expect.objectContaining({ id: 'd6' }));
    expect(await db.media.get('d6')).toBeUndefined();
  });

  it('given up before it began, writes nothing', async () => {
    const api = desktopApi();
    storageBackendStore.setState({ api });
    const blob = new Blob(['abc']);
    await expect(storeMediaFile(record('d7', { blob }), blob, undefined, AbortSignal.abort())).rejects.toThrow();
    expect([api.writeMediaFile, api.removeMediaFile].map((call) => vi.mocked(call).mock.calls.length)).toEqual([0, 0]);
    expect(await db.media.get('d7')).toBeUndefined();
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
