// The board's PNG export mode: whether it is on, the regions drawn so far,
// the chosen resolution, and the export running now with its progress and
// the controller that cancels it.
import { create } from 'zustand';
import { useShallow } from 'zustand/react/shallow';
import type { BoardRect } from '../model/boardGeometry';
import { DEFAULT_EXPORT_RESOLUTION, type ExportResolution } from './exportSettings';

export interface ExportProgress {
  done: number;
  total: number;
}

export interface PngExportState {
  active: boolean;
  /** Numbered from 1 in this order. */
  regions: readonly BoardRect[];
  resolution: ExportResolution;
  busy: boolean;
  progress: ExportProgress | null;
  abort: AbortController | null;
  start(): void;
  /** Aborts a running export and leaves the mode; the resolution stays. */
  cancel(): void;
  addRegion(region: BoardRect): void;
  removeRegion(index: number): void;
  setResolution(resolution: ExportResolution): void;
  /** True marks an export as running; false ends it, with its progress and controller. */
  setBusy(busy: boolean): void;
  setProgress(progress: ExportProgress): void;
  /** Marks an export as running under this controller, with no band done yet. */
  begin(abort: AbortController): void;
}

const NO_REGIONS: readonly BoardRect[] = Object.freeze([]);

export const pngExportStore = create<PngExportState>((set, get) => ({
  active: false,
  regions: NO_REGIONS,
  resolution: DEFAULT_EXPORT_RESOLUTION,
  busy: false,
  progress: null,
  abort: null,
  start: () =>
    set({ active: true, regions: NO_REGIONS, resolution: DEFAULT_EXPORT_RESOLUTION, busy: false, progress: null, abort: null }),
  cancel: () => {
    get().abort?.abort();
    set({ active: false, regions: NO_REGIONS, busy: false, progress: null, abort: null });
  },
  addRegion: (region) => set((state) => ({ regions: [...state.regions, region] })),
  removeRegion: (index) =>
    set((state) =>
      index >= 0 && index < state.regions.length ? { regions: state.regions.filter((_, at) => at !== index) } : state,
    ),
  setResolution: (resolution) => set({ resolution }),
  setBusy: (busy) => set(busy ? { busy: true } : { busy: false, progress: null, abort: null }),
  setProgress: (progress) => set({ progress }),
  begin: (abort) => set({ busy: true, abort, progress: { done: 0, total: 1 } }),
}));

/** A narrow read of the export mode in a component. */
export function usePngExport<T>(selector: (state: PngExportState) => T): T {
  return pngExportStore(useShallow(selector));
}
