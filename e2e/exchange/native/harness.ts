// The PNG exports over the real host, built into one script that the
// end-to-end test runs inside the program's own page; reachable through
// `window.__pngExportHarness`. A board's stage is built here with the
// layers the board canvas names, and a map is drawn from the basemap the
// program serves.
import Konva from 'konva';
import { createDesktopSaveHandler } from '../../../web/desktop/desktopSaveHandler';
import { createPlatform } from '../../../web/desktop/desktopPlatform';
import { exportBoardRegions } from '../../../web/exchange/boardRegionExport';
import { exportMapSnippet } from '../../../web/exchange/mapSnippetExport';
import { mapsStore } from '../../../web/maps/mapsStore';
import { loadBasemaps } from '../../../web/model/basemaps';
import { setSaveHandler } from '../../../web/model/saveBlob';
import { workspaceStore } from '../../../web/model/workspaceStore';

/** Installs the host's save handler, as the desktop start-up does. */
async function install(): Promise<void> {
  const platform = await createPlatform();
  setSaveHandler(createDesktopSaveHandler(platform, workspaceStore));
  await loadBasemaps();
}

/** A board named `name` made active, and a stage drawing a card on it, with an editing aid that must not show. */
function boardStage(name: string): Konva.Stage {
  const ws = workspaceStore.getState();
  const caseId = ws.createCase('Sprawa eksportu');
  const boardId = ws.createBoard(caseId, name);
  workspaceStore.setState({ activeBoardId: boardId });
  const host = document.createElement('div');
  host.style.cssText = 'position:fixed;left:0;top:0;width:400px;height:300px;';
  document.body.append(host);
  const stage = new Konva.Stage({ container: host, width: 400, height: 300 });
  const background = new Konva.Layer({ name: 'background-layer' });
  background.add(new Konva.Rect({ x: 0, y: 0, width: 400, height: 300, fill: '#f4f1ea' }));
  const elements = new Konva.Layer({ name: 'elements-layer' });
  elements.add(new Konva.Rect({ x: 20, y: 20, width: 160, height: 110, fill: '#fff176', shadowBlur: 6, shadowColor: '#0006' }));
  elements.add(new Konva.Text({ x: 30, y: 50, text: 'Świadek widział\nczerwone auto', fontSize: 16, fill: '#222' }));
  const ui = new Konva.Layer({ name: 'ui-layer' });
  ui.add(new Konva.Rect({ x: 10, y: 10, width: 180, height: 130, stroke: '#ff00ff', strokeWidth: 4 }));
  stage.add(background, elements, ui);
  stage.draw();
  return stage;
}

/** Exports one region of a board named `name` through the save dialog; answers true when saved. */
function exportBoard(name: string): Promise<boolean> {
  const stage = boardStage(name);
  return exportBoardRegions(stage, [{ x: 0, y: 0, width: 200, height: 150 }], 2);
}

/** Exports a snippet of a new map named `name` through the save dialog. */
function exportSnippet(name: string): Promise<boolean> {
  const ws = workspaceStore.getState();
  const caseId = ws.createCase('Sprawa mapy');
  const maps = mapsStore.getState();
  const id = maps.createMap(caseId, name);
  maps.changeMap(
    id,
    (map) => ({
      ...map,
      view: { center: { x: 0, y: 1000 }, zoom: 3 },
      shapes: [
        { id: 'l', kind: 'line', color: '#e53935', width: 6, arrow: true, points: [{ x: -80, y: 970 }, { x: 70, y: 1030 }] },
        { id: 'm', kind: 'marker', color: '#fdd835', label: 'Spotkanie', icon: 'car', point: { x: 20, y: 1010 } },
      ],
    }),
    { record: false },
  );
  const map = mapsStore.getState().maps[id];
  return exportMapSnippet(map, { x: 0, y: 1000 }, { width: 320.4, height: 200.6 }, 2);
}

const toasts = () => workspaceStore.getState().toasts.map((toast) => ({ kind: toast.kind, text: toast.text }));

(window as unknown as { __pngExportHarness: unknown }).__pngExportHarness = { install, exportBoard, exportSnippet, toasts };
