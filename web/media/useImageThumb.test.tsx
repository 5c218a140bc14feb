// @vitest-environment jsdom
import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { WAIT } from '../testDeadline';
import type { Nearness } from '../ui/useNearViewport';
import { imageReads as reads, resetStoredImages, storedImages as stored } from './storedImagesFixtures';

vi.mock('../model/persistence', async () => (await import('./storedImagesFixtures')).storedImagePersistence);
// jsdom decodes no pictures: the thumbnail is a blob of its own per picture.
const thumbOf = new Map<Blob, Blob>();
vi.mock('./shrinkToThumb', () => ({
  shrinkToThumb: async (picture: Blob) => {
    const thumb = new Blob(['mała']);
    thumbOf.set(picture, thumb);
    return thumb;
  },
}));

const { releaseThumbs } = await import('./imageThumbs');
const { useImageThumb } = await import('./useImageThumb');

function Thumb({ id, nearness }: { id: string | null; nearness: Nearness }) {
  const url = useImageThumb(id, nearness);
  return <output data-testid="url">{url ?? 'brak'}</output>;
}

const shown = () => screen.getAllByTestId('url')[0].textContent;

beforeEach(() => {
  resetStoredImages();
  thumbOf.clear();
});

afterEach(() => {
  cleanup();
  releaseThumbs(['a', 'b']);
  vi.restoreAllMocks();
});

describe('useImageThumb', () => {
  it('reads nothing while the view does not want the thumbnail, then shows it once it does', async () => {
    const { rerender } = render(<Thumb id="a" nearness="far" />);
    await act(async () => {});
    expect(reads).toEqual([]);
    expect(shown()).toBe('brak');
    rerender(<Thumb id="a" nearness="near" />);
    await screen.findByText('blob:test/1', undefined, WAIT);
    const picture = (stored.get('a') as { blob: Blob }).blob;
    expect(vi.mocked(URL.createObjectURL).mock.calls).toEqual([[thumbOf.get(picture)]]);
  });

  it('shows a made thumbnail at once, even where it is not wanted yet', async () => {
    const first = render(<Thumb id="a" nearness="near" />);
    await screen.findByText('blob:test/1', undefined, WAIT);
    first.unmount();
    render(<Thumb id="a" nearness="far" />);
    expect(shown()).toBe('blob:test/1');
    expect(reads).toEqual(['a']);
  });

  it('withdraws the request of a view that moved on before the thumbnail was made', async () => {
    const { rerender } = render(<Thumb id="a" nearness="near" />);
    rerender(<Thumb id="b" nearness="near" />);
    await screen.findByText('blob:test/1', undefined, WAIT);
    expect(reads).toEqual(['b']);
    rerender(<Thumb id={null} nearness="near" />);
    expect(shown()).toBe('brak');
  });

  it('asks for a picture in sight before the ones only near it', async () => {
    render(
      <>
        <Thumb id="a" nearness="near" />
        <Thumb id="b" nearness="visible" />
      </>,
    );
    await vi.waitFor(() => expect(reads).toEqual(['b', 'a']), WAIT);
  });
});
