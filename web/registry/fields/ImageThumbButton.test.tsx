// @vitest-environment jsdom
import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ImageRecord } from '../../model/registryRecords';
import { WAIT } from '../../testDeadline';

const reads: string[] = [];
vi.mock('../../model/persistence', () => ({
  dbGetImage: async (id: string) => {
    reads.push(id);
    return { id, blob: new Blob([id]) };
  },
}));
vi.mock('../../media/shrinkToThumb', () => ({
  shrinkToThumb: async (picture: Blob) => picture,
}));

const { releaseThumbs } = await import('../../media/imageThumbs');
const { ImageThumbButton } = await import('./ImageThumbButton');

let report: IntersectionObserverCallback = () => undefined;

class ReportingObserver {
  constructor(callback: IntersectionObserverCallback) {
    report = callback;
  }
  observe() {}
  unobserve() {}
  disconnect() {}
}

function near(name: string, isIntersecting = true) {
  const target = screen.getByRole('button', { name: `Wybierz zdjęcie ${name}` }).closest('li') as Element;
  act(() => report([{ target, isIntersecting } as IntersectionObserverEntry], {} as IntersectionObserver));
}

const image = (id: string): ImageRecord =>
  ({ id, caseId: null, blob: new Blob([]), mime: 'image/png', width: 10, height: 10, name: `${id}.png`, createdAt: 0 }) as ImageRecord;

beforeEach(() => {
  reads.length = 0;
  vi.stubGlobal('IntersectionObserver', ReportingObserver);
  let made = 0;
  vi.spyOn(URL, 'createObjectURL').mockImplementation(() => `blob:test/${++made}`);
});

afterEach(() => {
  cleanup();
  releaseThumbs(['a', 'b', 'c']);
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('ImageThumbButton', () => {
  it('reads an image only when its entry comes near, and shows its thumbnail', async () => {
    const onPick = vi.fn();
    const { container } = render(
      <ul className="pe-grid" style={{ overflowY: 'auto' }}>
        {['a', 'b', 'c'].map((id) => (
          <ImageThumbButton key={id} rec={image(id)} onPick={onPick} />
        ))}
      </ul>,
    );
    await act(async () => {});
    expect(reads).toEqual([]);
    expect(container.querySelectorAll('.lib-ph')).toHaveLength(3);
    near('b.png');
    await vi.waitFor(() => expect(container.querySelector('img')?.getAttribute('src')).toBe('blob:test/1'), WAIT);
    expect(reads).toEqual(['b']);
    const img = container.querySelector('img');
    expect(['alt', 'loading', 'decoding'].map((name) => img?.getAttribute(name))).toEqual(['', 'lazy', 'async']);
    expect(container.querySelectorAll('.lib-ph')).toHaveLength(2);
  });
});
