// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import type Konva from 'konva';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { DEFAULT_EXPORT_RESOLUTION } from './exportSettings';
import { PngExportBar } from './PngExportBar';
import { pngExportStore } from './pngExportStore';

const exportBoardRegions = vi.hoisted(() => vi.fn<(...args: unknown[]) => Promise<boolean>>());
vi.mock('./boardRegionExport', () => ({ exportBoardRegions }));

const stage = { current: {} as Konva.Stage };
const bar = () => screen.getByRole('region', { name: 'Eksport PNG' });
const exportButton = () => screen.getByRole('button', { name: 'Eksportuj' });

function withRegions(widths: number[]): void {
  pngExportStore.getState().start();
  for (const width of widths) pngExportStore.getState().addRegion({ x: 0, y: 0, width, height: 100 });
}

beforeEach(() => {
  exportBoardRegions.mockReset();
  pngExportStore.getState().cancel();
});
afterEach(cleanup);

describe('PngExportBar', () => {
  it('shows the size check as an alert and refuses to export when a region would be too large', () => {
    withRegions([1000, 5000]);
    pngExportStore.getState().setResolution({ kind: 'quality', q: 'high' });
    render(<PngExportBar stage={stage} />);
    const size = screen.getByTestId('png-export-size');
    expect(size.getAttribute('role')).toBe('alert');
    expect(size.textContent).toBe(
      'Obraz byłby większy niż 16384 px na boku. Wybierz mniejszą rozdzielczość (najwyżej 3,27×) albo mniejszy obszar.',
    );
    expect((exportButton() as HTMLButtonElement).disabled).toBe(true);
    fireEvent.click(exportButton());
    expect(exportBoardRegions).not.toHaveBeenCalled();
  });

  it('names each region in a chip with its remove button, and lists the sizes when they fit', () => {
    withRegions([1000, 500]);
    pngExportStore.getState().setResolution({ kind: 'quality', q: 'low' });
    render(<PngExportBar stage={stage} />);
    const chips = [...bar().querySelectorAll('.png-export-chip')];
    expect(chips.map((chip) => chip.firstChild?.textContent)).toEqual(['Obszar 1', 'Obszar 2']);
    expect(chips[1].getAttribute('title')).toBe('500 × 100 px · ok. <1 MB');
    const size = screen.getByTestId('png-export-size');
    expect(size.getAttribute('role')).toBeNull();
    expect(size.textContent).toBe('1000 × 100 px · ok. <1 MB; 500 × 100 px · ok. <1 MB');
    fireEvent.click(screen.getByRole('button', { name: 'Usuń obszar 2' }));
    expect(pngExportStore.getState().regions).toEqual([{ x: 0, y: 0, width: 1000, height: 100 }]);
  });

  it('shows the progress while rendering, with removing, the resolution and exporting disabled', () => {
    withRegions([1000]);
    pngExportStore.getState().begin(new AbortController());
    pngExportStore.getState().setProgress({ done: 3, total: 8 });
    render(<PngExportBar stage={stage} />);
    expect(screen.getByRole('status').textContent).toBe('Renderowanie 3/8…');
    expect((exportButton() as HTMLButtonElement).disabled).toBe(true);
    expect((screen.getByRole('button', { name: 'Usuń obszar 1' }) as HTMLButtonElement).disabled).toBe(true);
    expect(within(bar()).getAllByRole('radio').every((radio) => (radio as HTMLInputElement).disabled)).toBe(true);
    expect((screen.getByRole('button', { name: 'Anuluj' }) as HTMLButtonElement).disabled).toBe(false);
  });

  it('has no size line and a disabled "Eksportuj" without regions', () => {
    withRegions([]);
    render(<PngExportBar stage={stage} />);
    expect(screen.queryByTestId('png-export-size')).toBeNull();
    expect(screen.getByText('Przeciągnij, aby zaznaczyć obszary do eksportu.').className).toBe('png-export-hint');
    expect((exportButton() as HTMLButtonElement).disabled).toBe(true);
  });

  it('runs one export at a time and leaves the mode when it saved', async () => {
    withRegions([100]);
    let finish: (saved: boolean) => void = () => {};
    exportBoardRegions.mockImplementation(() => new Promise<boolean>((resolve) => (finish = resolve)));
    render(<PngExportBar stage={stage} />);
    fireEvent.click(exportButton());
    fireEvent.click(exportButton());
    expect(exportBoardRegions).toHaveBeenCalledTimes(1);
    expect(exportBoardRegions.mock.calls[0].slice(0, 3)).toEqual([stage.current, [{ x: 0, y: 0, width: 100, height: 100 }], 8]);
    expect(pngExportStore.getState()).toMatchObject({ busy: true, progress: { done: 0, total: 1 } });
    await act(async () => finish(true));
    expect(pngExportStore.getState()).toMatchObject({ active: false, busy: false, regions: [] });
  });

  it('keeps the mode with its regions when nothing was saved', async () => {
    withRegions([100, 200]);
    exportBoardRegions.mockResolvedValue(false);
    render(<PngExportBar stage={stage} />);
    await act(async () => fireEvent.click(exportButton()));
    expect(pngExportStore.getState()).toMatchObject({ active: true, busy: false, progress: null, abort: null });
    expect(pngExportStore.getState().regions).toHaveLength(2);
    expect((exportButton() as HTMLButtonElement).disabled).toBe(false);
  });

  it('"Anuluj" aborts the running export and leaves the mode; the late result changes nothing', async () => {
    withRegions([100]);
    let finish: (saved: boolean) => void = () => {};
    exportBoardRegions.mockImplementation(() => new Promise<boolean>((resolve) => (finish = resolve)));
    render(<PngExportBar stage={stage} />);
    fireEvent.click(exportButton());
    const { signal } = exportBoardRegions.mock.calls[0][3] as { signal: AbortSignal };
    fireEvent.click(screen.getByRole('button', { name: 'Anuluj' }));
    expect(signal.aborted).toBe(true);
    expect(pngExportStore.getState()).toMatchObject({ active: false, busy: false });
    pngExportStore.getState().start();
    pngExportStore.getState().addRegion({ x: 5, y: 5, width: 50, height: 50 });
    await act(async () => finish(false));
    expect(pngExportStore.getState()).toMatchObject({ active: true, regions: [{ x: 5, y: 5, width: 50, height: 50 }] });
  });
});

describe('pngExportStore', () => {
  it('keeps the resolution over "cancel" and resets it on "start"', () => {
    const store = pngExportStore.getState();
    store.start();
    store.setResolution({ kind: 'width', width: 7680 });
    store.addRegion({ x: 0, y: 0, width: 10, height: 10 });
    pngExportStore.getState().cancel();
    expect(pngExportStore.getState()).toMatchObject({ active: false, regions: [], resolution: { kind: 'width', width: 7680 } });
    pngExportStore.getState().start();
    expect(pngExportStore.getState()).toMatchObject({ active: true, regions: [], resolution: DEFAULT_EXPORT_RESOLUTION });
  });

  it('removes only an existing region, by its position', () => {
    withRegions([10, 20, 30]);
    pngExportStore.getState().removeRegion(5);
    pngExportStore.getState().removeRegion(1);
    expect(pngExportStore.getState().regions.map((region) => region.width)).toEqual([10, 30]);
  });
});
