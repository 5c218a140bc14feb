// The context-menu key and Shift+F10 on a board: the menu of the selection
// at the bottom-left corner of its first card (kept inside the canvas), of
// selected threads at the canvas centre, or of the board at the centre. On a
// map: the selection's menu, else the empty map's, at the canvas centre. The
// browser's own context-menu event for the same key is swallowed.
import { activeDocumentStore } from '../../model/activeDocumentStore';
import { getOwn } from '../../model/recordHelpers';
import { workspaceStore } from '../../model/workspaceStore';
import { openContextMenu } from '../../ui/contextMenu/contextMenuStore';
import { setMenuFromPointer } from '../../timelines/chronicleRowSelection';
import { boardToScreen, rotatedBounds, screenToBoard } from '../../model/boardGeometry';
import { currentBasemaps } from '../../model/basemaps';
import { mapEditorStore } from '../../maps/mapEditorStore';
import { mapScreenToWorld } from '../../maps/mapProjection';
import { mapsStore } from '../../maps/mapsStore';
import { soundMapView } from '../../maps/mapView';
import { canvasMenuItems } from './canvasMenuItems';
import { elementMenuItems } from './elementMenuItems';
import { mapCanvasMenuItems, mapSelectionMenuItems } from './mapMenuItems';
import { suppressContextMenu } from './suppressContextMenu';

const clamp = (value: number, low: number, high: number): number => Math.max(low, Math.min(high, value));

/** Whether a menu opened. */
export function openContextMenuFromKeyboard(): boolean {
  const doc = activeDocumentStore.getState().doc;
  const canvas = document.querySelector('[data-testid="board-canvas"], [data-testid="map-canvas"]');
  if (doc === null || canvas === null || (doc.kind !== 'board' && doc.kind !== 'map')) return false;
  const rect = canvas.getBoundingClientRect();
  const centre = { x: rect.width / 2, y: rect.height / 2 };
  suppressContextMenu();
  setMenuFromPointer(false);
  if (doc.kind === 'map') return openMapMenu(doc.id, rect, centre);

  const { boards, activeBoardId, selection } = workspaceStore.getState();
  const board = getOwn(boards, activeBoardId);
  if (board === undefined) return false;
  const chosen = new Set(selection);
  const cards = board.elements.filter((el) => el.kind !== 'connection' && chosen.has(el.id));
  const first = cards[0];
  if (selection.length > 0 && first !== undefined && first.kind !== 'connection') {
    const bounds = rotatedBounds(first);
    const p = boardToScreen({ x: bounds.x, y: bounds.y + bounds.height }, board.viewport);
    openContextMenu(
      rect.left + clamp(p.x, 0, rect.width),
      rect.top + clamp(p.y, 0, rect.height),
      elementMenuItems(selection),
    );
    return true;
  }
  const items = selection.length > 0 ? elementMenuItems(selection) : [];
  openContextMenu(
    rect.left + centre.x,
    rect.top + centre.y,
    items.length > 0 ? items : canvasMenuItems(screenToBoard(centre, board.viewport)),
  );
  return true;
}

/** The map's menu at the canvas centre; the point of the empty map's menu is not kept inside the world. */
function openMapMenu(mapId: string, rect: DOMRect, centre: { x: number; y: number }): boolean {
  const map = getOwn(mapsStore.getState().maps, mapId);
  if (map === undefined) return false;
  const x = rect.left + centre.x;
  const y = rect.top + centre.y;
  if (mapEditorStore.getState().selection.length > 0) {
    openContextMenu(x, y, mapSelectionMenuItems());
    return true;
  }
  const basemap = getOwn(currentBasemaps(), map.basemap);
  if (basemap === undefined) return false;
  const size = { width: rect.width, height: rect.height };
  openContextMenu(x, y, mapCanvasMenuItems(mapScreenToWorld(basemap, soundMapView(map.view, basemap), size, centre)));
  return true;
}
