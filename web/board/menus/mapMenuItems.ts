// The map editor's menus: the empty map's (a new place at the point, the
// snippet tool, select all) and the selection's (duplicate, delete).
import { activeDocumentStore } from '../../model/activeDocumentStore';
import type { Point } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import { mapEditorStore } from '../../maps/mapEditorStore';
import { mapsStore } from '../../maps/mapsStore';
import { createPlaceOnMap } from '../../maps/placeCommands';
import { canonicalLocation } from '../../model/placeLocation';
import type { ContextMenuItem } from '../../ui/contextMenu/contextMenuStore';

/** A new place at the world point of the open map, selected with its name field open. */
export function addPlaceAt(point: Point): void {
  const doc = activeDocumentStore.getState().doc;
  const map = doc?.kind === 'map' ? getOwn(mapsStore.getState().maps, doc.id) : undefined;
  if (!map) return;
  const placeId = createPlaceOnMap(map.id, canonicalLocation({ basemap: map.basemap, point }));
  if (placeId === null) return;
  const editor = mapEditorStore.getState();
  editor.setTool('select');
  editor.setSelection([`place:${placeId}`]);
  editor.setNamingPlaceId(placeId);
}

/** `point` in world units of the open map. */
export function mapCanvasMenuItems(point: Point): ContextMenuItem[] {
  const onMap = activeDocumentStore.getState().doc?.kind === 'map';
  return [
    { label: 'Dodaj miejsce tutaj…', icon: 'places', keys: 'M', disabled: !onMap, run: () => addPlaceAt(point) },
    { label: 'Wycinek', icon: 'fit', keys: 'W', run: () => void activeDocumentStore.getState().setTool('snippet') },
    { separator: true },
    { label: 'Zaznacz wszystko', keys: 'Ctrl+A', run: () => void activeDocumentStore.getState().selectAll() },
  ];
}

export function mapSelectionMenuItems(): ContextMenuItem[] {
  return [
    { label: 'Duplikuj', icon: 'copy', keys: 'Ctrl+D', run: () => void activeDocumentStore.getState().duplicateSelection() },
    { separator: true },
    { label: 'Usuń', icon: 'trash', keys: 'Del', run: () => void activeDocumentStore.getState().deleteSelection() },
  ];
}
