// @vitest-environment jsdom
import { afterEach, expect, it, vi } from 'vitest';
import { act, render } from '@testing-library/react';
import { useBasemaps } from './useBasemaps';
import { loadBasemaps, resetBasemapsForTests } from '../model/basemaps';

afterEach(() => {
  vi.unstubAllGlobals();
  resetBasemapsForTests();
});

function Label() {
  return <span>{useBasemaps().main.styles.length}</span>;
}

it('shows the built-in table first and renders again when the manifest arrives', async () => {
  const style = { id: 'atlas', label: 'Atlas', url: 'm/{z}/{x}/{y}.webp', maxZoom: 5 };
  const world = { minX: 0, maxX: 10, minY: 0, maxY: 10 };
  vi.stubGlobal('fetch', async () => ({
    ok: true,
    json: async () => ({ basemaps: { main: { world, sizePx: 8192, tileSize: 256, styles: [style] } } }),
  }));
  const view = render(<Label />);
  expect(view.container.textContent).toBe('0');
  await act(async () => {
    await loadBasemaps();
  });
  expect(view.container.textContent).toBe('1');
  view.unmount();
});
