// @vitest-environment jsdom
import { cleanup, render, screen } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { startDesktopRoad } from './desktopRoad';


afterEach(cleanup);

function recorder() {
  const shown: ReactNode[] = [];
  return { shown, render: (node: ReactNode) => shown.push(node) };
}

describe('startDesktopRoad', () => {
  it('hands the platform tag, the render callback and the application to the start-up', async () => {
    const { shown, render: show } = recorder();
    const app = <p>aplikacja</p>;
    const runDesktop = vi.fn(async (_platform: string, renderNode: (node: ReactNode) => void, element: ReactNode) => {
      renderNode(element);
    });
    await startDesktopRoad(show, app, async () => ({ runDesktop }));
    expect(runDesktop).toHaveBeenCalledWith('linux', show, app);
    expect(shown).toEqual([app]);
  });

  it.each<[string, () => Promise<never>, string]>([
    ['the module fails to load', () => Promise.reject(new TypeError('Failed to fetch dynamically imported module')), 'Failed to fetch dynamically imported module'],
    ['the start-up rejects with a text', () => Promise.reject('brak zgody'), 'brak zgody'],
  ])('shows the failure view when %s', async (_name, failing, message) => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const { shown, render: show } = recorder();
    await startDesktopRoad(show, <p />, failing);
    expect(shown).toHaveLength(1);
    render(<>{shown[0]}</>);
    const alert = screen.getByRole('alert');
    expect(alert.className).toBe('loading load-error');
    expect(alert.textContent).toBe(`Nie udało się otworzyć folderu quovr: ${message}`);
    expect(console.error).toHaveBeenCalled();
  });

  it('a rejected run after the module loaded shows the failure view', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const { shown, render: show } = recorder();
    await startDesktopRoad(show, <p />, async () => ({
      runDesktop: () => Promise.reject(new Error('Folder jest zablokowany')),
    }));
    render(<>{shown[0]}</>);
    expect(screen.getByRole('alert').textContent).toBe('Nie udało się otworzyć folderu quovr: Folder jest zablokowany');
  });
});
