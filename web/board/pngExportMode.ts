// The PNG export mode as the board canvas sees it, read through the export's
// registered store: whether it is on, whether it is rendering, its regions,
// and its actions to add a region and to leave the mode.
import { useSyncExternalStore } from 'react';
import { followDocStores, getDocStore } from '../model/docStores';
import type { BoardRect } from '../model/boardGeometry';

interface ExportState {
  active: boolean;
  busy?: boolean;
  regions?: readonly BoardRect[];
  addRegion?: (rect: BoardRect) => void;
  cancel?: () => void;
}

export interface PngExportMode {
  active: boolean;
  busy: boolean;
  regions: readonly BoardRect[];
}

const NO_REGIONS: readonly BoardRect[] = Object.freeze([]);
const OFF: PngExportMode = Object.freeze({ active: false, busy: false, regions: NO_REGIONS });

const exportState = (): ExportState | undefined => getDocStore('pngExport')?.getState() as ExportState | undefined;

let last: PngExportMode = OFF;

/** The mode now; the same object while nothing it holds changed. */
export function pngExportMode(): PngExportMode {
  const state = exportState();
  const active = state?.active === true;
  const busy = state?.busy === true;
  const regions = state?.regions ?? NO_REGIONS;
  if (last.active !== active || last.busy !== busy || last.regions !== regions) last = { active, busy, regions };
  return last;
}

const subscribe = (listener: () => void) => followDocStores(['pngExport'], listener);

export function usePngExportMode(): PngExportMode {
  return useSyncExternalStore(subscribe, pngExportMode, pngExportMode);
}

export function addExportRegion(rect: BoardRect): void {
  exportState()?.addRegion?.(rect);
}

/** Leaves the PNG export mode. */
export function cancelPngExport(): void {
  const state = exportState();
  if (state?.active) state.cancel?.();
}
