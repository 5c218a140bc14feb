// @vitest-environment jsdom
import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { WAIT } from '../testDeadline';

const stored = new Map<string, unknown>();
const reads: string[] = [];
vi.mock('../model/persistence', () => ({
  dbGetImage: async (id: string) => {
    reads.push(id);
    return stored.get(id);
  },
}));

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
  stored.clear();
  reads.length = 0;
  renders = [];
  // jsdom makes no object addresses of its own.
  let made = 0;
  vi.spyOn(URL, 'createObjectURL').mockImplementation(() => `blob:test/${++made}`);
  vi.spyOn(URL, 'revokeObjectURL').mockImplementation(() => undefined);
  stored.set('a', { id: 'a', blob: new Blob(['a']) });
  stored.set('b', { id: 'b', blob: new Blob(['b']) });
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
