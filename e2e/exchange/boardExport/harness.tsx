// The board harness (the application root with its stores on
// `window.__boardHarness`), and beside it on `window.__pngHarness` what the
// PNG export tests reach: the export mode's and the tile detail's stores,
// the save step, the maps store and the map snippet's renderer.
import '../../board/harness/harness';
import { exportDetailStore } from '../../../web/exchange/exportDetailStore';
import { renderMapSnippet } from '../../../web/exchange/mapSnippetExport';
import { pngExportStore } from '../../../web/exchange/pngExportStore';
import { mapsStore } from '../../../web/maps/mapsStore';
import { setSaveHandler, type SaveHandler } from '../../../web/model/saveBlob';
import { getCommands } from '../../../web/shell/commandList';
import type Konva from 'konva';

const stages = (): Konva.Stage[] => (window as unknown as { Konva: typeof Konva }).Konva.stages;

/** What the hidden stage of the last snippet looked like while it rendered. */
let lastSnippetStage: { width: number; height: number; hostStyle: string } | null = null;

/** Renders a snippet and reports its size and the stage it was drawn from; the stage must be gone afterwards. */
async function snippet(mapId: string, centre: { x: number; y: number }, width: number, height: number, scale: number) {
  const map = mapsStore.getState().maps[mapId];
  const before = new Set(stages());
  const watch = setInterval(() => {
    const stage = stages().find((candidate) => !before.has(candidate));
    if (stage) {
      lastSnippetStage = {
        width: stage.width(),
        height: stage.height(),
        hostStyle: (stage.container().parentElement?.getAttribute('style') ?? stage.container().getAttribute('style')) ?? '',
      };
    }
  }, 0);
  try {
    const blob = await renderMapSnippet(map, centre, width, height, scale);
    const bitmap = await createImageBitmap(blob);
    const size = { width: bitmap.width, height: bitmap.height };
    bitmap.close();
    const bytes = Array.from(new Uint8Array(await blob.arrayBuffer()));
    return { type: blob.type, size, bytes, stage: lastSnippetStage, stagesLeft: stages().filter((s) => !before.has(s)).length };
  } finally {
    clearInterval(watch);
  }
}

(window as unknown as { __pngHarness: unknown }).__pngHarness = {
  pngExportStore,
  exportDetailStore,
  mapsStore,
  // A test's save step takes the place of the one before.
  setSaveHandler: (handler: SaveHandler) => {
    setSaveHandler(null);
    setSaveHandler(handler);
  },
  snippet,
  runCommand: (id: string) => getCommands().find((command) => command.id === id)?.run(),
};
