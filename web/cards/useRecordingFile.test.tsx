// @vitest-environment jsdom
import { act, cleanup, renderHook, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { imagesIdle } from '../maps/imageLoads';
import { db } from '../model/localDatabase';
import { bumpMediaVersion } from '../model/objectUrls';
import { dbPutMedia } from '../model/persistence';
import { audioRecord as record } from '../model/mediaRecordFixtures';
import { storageBackendStore, type DesktopApi } from '../model/storageBackendStore';
import { hasRecordingFile, useRecordingFile } from './useRecordingFile';

const withHost = (hasMediaFile: DesktopApi['hasMediaFile']) =>
  storageBackendStore.setState({ api: { hasMediaFile } as DesktopApi });

beforeEach(async () => {
  await db.open();
  await db.media.clear();
});

afterEach(() => {
  cleanup();
  storageBackendStore.setState({ api: null });
});

describe('hasRecordingFile', () => {
  it('in a browser: whether the record holds its bytes', async () => {
    expect(await hasRecordingFile(record('a', { blob: new Blob(['x']) }))).toBe(true);
    expect(await hasRecordingFile(record('a'))).toBe(false);
  });

  it('in the desktop host: what the host says, a failure counting as no file', async () => {
    withHost(async () => true);
    expect(await hasRecordingFile(record('a'))).toBe(true);
    withHost(async () => false);
    expect(await hasRecordingFile(record('a', { blob: new Blob(['x']) }))).toBe(false);
    withHost(() => Promise.reject(new Error('odmowa dostępu')));
    expect(await hasRecordingFile(record('a'))).toBe(false);
  });
});

describe('useRecordingFile', () => {
  it('is unknown until the first answer, then gives the record; the export waits meanwhile', async () => {
    await dbPutMedia(record('m1'));
    withHost(async () => true);
    const { result } = renderHook(() => useRecordingFile('m1'));
    expect(result.current).toEqual({ rec: null, missing: false });
    expect(imagesIdle()).toBe(false);
    await waitFor(() => expect(result.current.rec?.id).toBe('m1'));
    expect(result.current.missing).toBe(false);
    await waitFor(() => expect(imagesIdle()).toBe(true));
  });

  it.each([
    ['a record gone from the database', null],
    ['a record whose file the host does not have', record('m2')],
  ])('calls %s missing', async (_name, stored) => {
    if (stored) await dbPutMedia(stored);
    withHost(async () => false);
    const { result } = renderHook(() => useRecordingFile('m2'));
    await waitFor(() => expect(result.current.missing).toBe(true));
  });

  it('asks again when the media version changes, and nothing without a media id', async () => {
    const has = vi.fn(async () => false);
    withHost(has);
    await dbPutMedia(record('m3'));
    const { result } = renderHook(() => useRecordingFile('m3'));
    await waitFor(() => expect(result.current.missing).toBe(true));
    has.mockResolvedValue(true);
    act(() => bumpMediaVersion());
    await waitFor(() => expect(result.current.missing).toBe(false));

    const none = renderHook(() => useRecordingFile(undefined));
    expect(none.result.current).toEqual({ rec: null, missing: false });
  });
});
