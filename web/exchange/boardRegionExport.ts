// PNG export of board regions: the editing layers hidden, the map windows in
// the regions refined, the scene settled, then each region rendered from the
// board's stage. One region is one PNG; several are stored in one ZIP.
import type Konva from 'konva';
import { rectsOverlap, rotatedBounds, type BoardRect } from '../model/boardGeometry';
import type { BoardElement } from '../model/boardRecords';
import { getOwn } from '../model/recordHelpers';
import { safeFileName } from '../model/saveBlob';
import { workspaceStore } from '../model/workspaceStore';
import { ExportCancelled } from './exportCancelled';
import { resetExportDetail, setExportDetail } from './exportDetailStore';
import { checkExportSize, scaledSize } from './exportSettings';
import { renderPng } from './renderPng';
import { saveExport } from './saveExport';
import { waitForRender } from './waitForRender';
import { createZipWriter } from './zipWriter';

/** The layers of editing aids that never appear in an exported image. */
export const HIDDEN_EXPORT_LAYERS = ['ui-layer', 'export-layer'] as const;
/** The layer of the board's cards, hidden behind a picture while the view is panned or zoomed. */
const ELEMENTS_LAYER = 'elements-layer';
const BAND_ROWS = 1024;
/** How long a pan or zoom of the view may keep the cards hidden before the export gives up. */
const LAYER_WAIT_MS = 10000;

export interface ExportRunOptions {
  signal?: AbortSignal;
  onProgress?: (done: number, total: number) => void;
}

const nextFrame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));

function throwIfAborted(signal: AbortSignal): void {
  if (signal.aborted) throw new ExportCancelled();
}

/** The ids of the map windows whose turned bounds overlap a region (touching edges do not). */
export function mapWindowsIn(elements: readonly BoardElement[], regions: readonly BoardRect[]): string[] {
  const ids: string[] = [];
  for (const element of elements) {
    if (element.kind !== 'mapWindow') continue;
    const bounds = rotatedBounds(element);
    if (regions.some((region) => rectsOverlap(bounds, region))) ids.push(element.id);
  }
  return ids;
}

/** Waits while a pan or zoom of the view shows a picture in place of the cards. */
async function waitForElementsLayer(stage: Konva.Stage, signal: AbortSignal): Promise<void> {
  const deadline = Date.now() + LAYER_WAIT_MS;
  for (;;) {
    const layer = stage.findOne(`.${ELEMENTS_LAYER}`);
    if (!layer || layer.visible()) return;
    if (Date.now() > deadline) throw new Error('The board kept its cards hidden; nothing to export.');
    await nextFrame();
    throwIfAborted(signal);
  }
}

/**
 * Renders the regions (board units) at `scale` output pixels per unit: one
 * PNG named "tablica-<name>.png", or a ZIP "tablica-<name>-obszary.zip" of
 * "obszar-1.png" … in region order.
 */
export async function renderRegions(
  stage: Konva.Stage,
  regions: readonly BoardRect[],
  scale: number,
  boardName: string,
  options: ExportRunOptions = {},
): Promise<{ blob: Blob; filename: string }> {
  const signal = options.signal ?? new AbortController().signal;
  const state = workspaceStore.getState();
  const elements = getOwn(state.boards, state.activeBoardId)?.elements ?? [];
  setExportDetail(Math.max(1, scale), mapWindowsIn(elements, regions));
  const layers = HIDDEN_EXPORT_LAYERS.map((name) => stage.findOne(`.${name}`)).filter((node) => node !== undefined);
  const hidden: Konva.Node[] = [];
  try {
    await nextFrame();
    throwIfAborted(signal);
    await waitForElementsLayer(stage, signal);
    await waitForRender(stage, signal);
    throwIfAborted(signal);

    const position = stage.position();
    const viewScale = stage.scaleX();
    for (const layer of layers) {
      if (!layer.visible()) continue;
      layer.visible(false);
      hidden.push(layer);
    }
    const ratio = scale / viewScale;
    const sizes = regions.map((region) => scaledSize(region, scale));
    const total = sizes.reduce((sum, size) => sum + Math.ceil(size.height / BAND_ROWS), 0);
    let done = 0;
    const render = (region: BoardRect, index: number): Promise<Blob> =>
      renderPng(
        stage,
        { x: region.x * viewScale + position.x, y: region.y * viewScale + position.y },
        sizes[index].width,
        sizes[index].height,
        ratio,
        {
          bandRows: BAND_ROWS,
          signal,
          onProgress: () => {
            done += 1;
            options.onProgress?.(done, total);
          },
        },
      );

    const base = `tablica-${safeFileName(boardName)}`;
    if (regions.length === 1) return { blob: await render(regions[0], 0), filename: `${base}.png` };
    const zip = createZipWriter();
    for (const [index, region] of regions.entries()) {
      const png = await render(region, index);
      await zip.addStored(`obszar-${index + 1}.png`, png);
    }
    return { blob: zip.finish('application/zip'), filename: `${base}-obszary.zip` };
  } finally {
    resetExportDetail();
    for (const layer of hidden) layer.visible(true);
    stage.batchDraw();
  }
}

/**
 * Exports the regions of the active board and saves the file: true when it
 * was saved; false when nothing was (no board or regions, too large, failed,
 * cancelled, or the save dialog dismissed).
 */
export async function exportBoardRegions(
  stage: Konva.Stage,
  regions: readonly BoardRect[],
  scale: number,
  options: ExportRunOptions = {},
): Promise<boolean> {
  const state = workspaceStore.getState();
  const board = getOwn(state.boards, state.activeBoardId);
  if (!board || regions.length === 0) return false;
  const check = checkExportSize(regions, scale);
  if (!check.ok) {
    state.toast('error', check.message);
    return false;
  }
  return saveExport(() => renderRegions(stage, regions, scale, board.name, options), options.signal);
}
