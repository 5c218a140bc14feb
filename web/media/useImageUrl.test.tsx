// @vitest-environment jsdom
import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { WAIT } from '../testDeadline';
import { imageReads as reads, resetStoredImages } from './storedImagesFixtures';

vi.mock('../model/persistence', async () => (await import('./storedImagesFixtures')).storedImagePersistence);

const { revokeImageUrls } = await import('./imageUrls');
const { useImageUrl } = await import('./useImageUrl');

let renders: (string | null)[];

function Shown({ id }: { id: string | null }) {
  const url = useImageUrl(id);
  renders.push(url);
  return <output data-testid="url">{url ?? 'brak'}</output>;
}

const shown = () => screen.getByTestId('url').textContent;

beforeEach(() => {
  resetStoredImages();
  renders = [];
});

afterEach(() => {
  cleanup();
  revokeImageUrls(['a', 'b']);
  vi.restoreAllMocks();
});

describe('useImageUrl', () => {
  it('is null until the address is loaded, then re-renders with it; a cached address comes at once', async () => {
    const { unmount } = render(<Shown id="a" />);
    expect(renders[0]).toBeNull();
    await screen.findByText('blob:test/1', undefined, WAIT);
    unmount();
    renders = [];
    const { rerender } = render(<Shown id="a" />);
    expect(renders[0]).toBe('blob:test/1');
    expect(reads).toEqual(['a']);
    rerender(<Shown id={null} />);
    expect(shown()).toBe('brak');
  });

  it('stays null for a missing image', async () => {
    render(<Shown id="gone" />);
    await act(async () => {});
    expect(shown()).toBe('brak');
    expect(reads).toEqual(['gone']);
  });
});
