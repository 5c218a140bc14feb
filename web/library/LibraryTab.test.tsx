// @vitest-environment jsdom
import { act, cleanup, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { bumpLibrary, libraryStore } from '../media/libraryStore';
import { setImageArrivals } from '../model/imageArrivals';
import { db } from '../model/localDatabase';
import { bumpMediaVersion } from '../model/objectUrls';
import { dbPutImage, dbPutMedia } from '../model/persistence';
import type { ImageRecord, MediaRecord } from '../model/registryRecords';
import { LibraryTab } from './LibraryTab';

const image = (id: string, createdAt: number): ImageRecord =>
  ({ id, caseId: null, blob: new Blob(['x']), mime: 'image/png', width: 1, height: 1, name: `${id}.png`, createdAt }) as ImageRecord;

const names = () => within(screen.getByRole('list', { name: 'Zdjęcia' })).queryAllByRole('listitem').map((row) => row.querySelector('.lib-name')?.textContent);

beforeEach(async () => {
  await Promise.all([db.images.clear(), db.media.clear()]);
  libraryStore.setState({ images: [], media: [] });
});

afterEach(cleanup);

describe('LibraryTab', () => {
  it('reads the lists when it opens and again on a new library or media version', async () => {
    await dbPutImage(image('stare', 1));
    render(<LibraryTab tab="images" />);
    await waitFor(() => expect(names()).toEqual(['stare.png']));
    await dbPutImage(image('nowe', 5));
    act(() => bumpLibrary());
    await waitFor(() => expect(names()).toEqual(['nowe.png', 'stare.png']));
    const poster = { id: 'r', caseId: 'c', kind: 'video', mime: 'video/mp4', name: 'r.mp4', size: 1, duration: 0, posterImageId: 'nowe', createdAt: 9 };
    await dbPutMedia(poster as MediaRecord);
    act(() => bumpMediaVersion());
    await waitFor(() => expect(names()).toEqual(['stare.png']));
    expect(libraryStore.getState().media.map((m) => m.id)).toEqual(['r']);
  });

  it('says the folder\'s images are still coming until they are in, then lists them', async () => {
    let arrive = () => {};
    const all = new Promise<void>((resolve) => {
      arrive = resolve;
    });
    const removeArrivals = setImageArrivals({ awaiting: () => all, settled: () => all });
    try {
      render(<LibraryTab tab="images" />);
      expect(screen.getByRole('status').textContent).toBe('Wczytywanie zdjęć z folderu…');
      await dbPutImage(image('z-folderu', 1));
      arrive();
      await waitFor(() => expect(names()).toEqual(['z-folderu.png']));
      expect(screen.queryByRole('status')).toBeNull();
    } finally {
      removeArrivals();
    }
  });

  it('a read finishing after the drawer closed changes nothing', async () => {
    let release = () => {};
    const images = new Promise<ImageRecord[]>((resolve) => {
      release = () => resolve([image('po', 1)]);
    });
    const readImages = vi.spyOn(db.images, 'toArray').mockReturnValue(images as never);
    const readMedia = vi.spyOn(db.media, 'toArray').mockResolvedValue([] as never);
    try {
      const { unmount } = render(<LibraryTab tab="images" />);
      expect(readImages).toHaveBeenCalledOnce();
      unmount();
      release();
      await images;
      // Every continuation of the read has run once the task queue comes round.
      await new Promise((resolve) => setTimeout(resolve, 0));
      expect(libraryStore.getState().images).toEqual([]);
    } finally {
      readImages.mockRestore();
      readMedia.mockRestore();
    }
  });
});
