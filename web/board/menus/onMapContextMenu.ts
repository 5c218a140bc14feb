// The map editor canvas's context-menu event: never the browser's own menu;
// the selection's menu for the shape or place under the pointer, else the
// empty map's menu for the clicked point, kept inside the world.
import type { Basemap } from '../../model/basemaps';
import { getOwn } from '../../model/recordHelpers';
import type { Point } from '../../model/boardRecords';
import { mapEditorStore } from '../../maps/mapEditorStore';
import { mapItemIdAt, type LookupNode } from '../../maps/mapNodeLookup';
import { clampToWorld } from '../../maps/mapPointerGeometry';
import { mapScreenToWorld, type Size } from '../../maps/mapProjection';
import { mapsStore } from '../../maps/mapsStore';
import { soundMapView } from '../../maps/mapView';
import { openContextMenu } from '../../ui/contextMenu/contextMenuStore';
import { mapCanvasMenuItems, mapSelectionMenuItems } from './mapMenuItems';
import { isContextMenuSuppressed } from './suppressContextMenu';

type MenuEvent = Pick<MouseEvent, 'clientX' | 'clientY' | 'preventDefault'>;

/** The stage the context menu reads the node under the pointer from. */
export interface MenuStage {
  container(): HTMLElement;
  getIntersection(point: Point): unknown;
}

export function onMapContextMenu(event: MenuEvent, stage: MenuStage | null, basemap: Basemap, mapId: string, size: Size): void {
  event.preventDefault();
  const map = getOwn(mapsStore.getState().maps, mapId);
  const editor = mapEditorStore.getState();
  if (!stage || !map || editor.pinPlaceId !== null || isContextMenuSuppressed()) return;
  const box = stage.container().getBoundingClientRect();
  const stagePoint = { x: event.clientX - box.left, y: event.clientY - box.top };
  const item = mapItemIdAt((stage.getIntersection(stagePoint) as LookupNode | null) ?? null);
  if (item !== null) {
    if (!editor.selection.includes(item)) editor.setSelection([item]);
    openContextMenu(event.clientX, event.clientY, mapSelectionMenuItems());
    return;
  }
  const world = clampToWorld(mapScreenToWorld(basemap, soundMapView(map.view, basemap), size, stagePoint), basemap.world);
  openContextMenu(event.clientX, event.clientY, mapCanvasMenuItems(world));
}
