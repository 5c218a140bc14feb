import { beforeEach, describe, expect, it, vi } from 'vitest';
import { libraryStore } from '../media/libraryStore';
import type { ImageRecord, MediaRecord } from '../model/registryRecords';
import { loadLibraryLists, type LibrarySources } from './loadLibraryLists';

const image = (id: string, createdAt: number): ImageRecord =>
  ({ id, caseId: null, blob: new Blob([]), mime: 'image/png', width: 1, height: 1, name: `${id}.png`, createdAt }) as ImageRecord;
const recording = (id: string, createdAt: number, posterImageId: string | null = null): MediaRecord =>
  ({ id, caseId: 'c', kind: 'video', mime: 'video/mp4', name: `${id}.mp4`, size: 1, duration: 0, posterImageId, createdAt }) as MediaRecord;

function sources(images: ImageRecord[], media: MediaRecord[]): LibrarySources {
  return { images: async () => images, media: async () => media };
}

const ids = (records: readonly { id: string }[]) => records.map((record) => record.id);

beforeEach(() => {
  libraryStore.setState({ images: [], media: [] });
});

describe('loadLibraryLists', () => {
  it('lists a recording\'s poster only once the recording is gone, newest first', async () => {
    const images = [image('old', 1), image('poster', 5), image('new', 9)];
    await loadLibraryLists(() => true, sources(images, [recording('r1', 2), recording('r2', 7, 'poster')]));
    expect(ids(libraryStore.getState().images)).toEqual(['new', 'old']);
    expect(ids(libraryStore.getState().media)).toEqual(['r2', 'r1']);
    await loadLibraryLists(() => true, sources(images, [recording('r1', 2)]));
    expect(ids(libraryStore.getState().images)).toEqual(['new', 'poster', 'old']);
  });

  it('sets both lists in one store update', async () => {
    const seen = vi.fn();
    const stop = libraryStore.subscribe(seen);
    await loadLibraryLists(() => true, sources([image('a', 1)], [recording('r', 1)]));
    stop();
    expect(seen).toHaveBeenCalledOnce();
  });

  it.each([
    ['a superseded read', () => false, sources([image('late', 1)], [])],
    ['a failed read', () => true, { images: async () => [image('x', 1)], media: () => Promise.reject(new Error('db')) }],
  ])('%s leaves the lists as they were', async (_name, isCurrent, from) => {
    const before = { images: [image('kept', 1)], media: [recording('r', 1)] };
    libraryStore.setState(before);
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    await loadLibraryLists(isCurrent, from);
    warn.mockRestore();
    expect(libraryStore.getState().images).toBe(before.images);
    expect(libraryStore.getState().media).toBe(before.media);
  });
});
