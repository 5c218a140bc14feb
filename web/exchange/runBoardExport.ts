// "Eksportuj" of the board's export bar: one export at a time, its progress
// kept in the export mode's store; success leaves the mode, anything else
// keeps it with its regions for another try.
import type Konva from 'konva';
import { exportBoardRegions } from './boardRegionExport';
import { checkExportSize, exportScale } from './exportSettings';
import { pngExportStore } from './pngExportStore';

/** Starts the export of the drawn regions; nothing while one runs, without regions, or when they would be too large. */
export async function runBoardExport(stage: Konva.Stage | null): Promise<void> {
  const { regions, resolution, busy, begin } = pngExportStore.getState();
  if (!stage || busy || regions.length === 0) return;
  const scale = exportScale(resolution, regions);
  if (!checkExportSize(regions, scale).ok) return;
  const abort = new AbortController();
  begin(abort);
  const saved = await exportBoardRegions(stage, regions, scale, {
    signal: abort.signal,
    onProgress: (done, total) => {
      if (pngExportStore.getState().abort === abort) pngExportStore.getState().setProgress({ done, total });
    },
  });
  // "Anuluj" or a board change has already left the mode (and maybe a new one began).
  if (pngExportStore.getState().abort !== abort) return;
  if (saved) pngExportStore.getState().cancel();
  else pngExportStore.getState().setBusy(false);
}
