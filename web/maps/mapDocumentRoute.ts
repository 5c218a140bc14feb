// How the open map answers the page's edit commands (undo, delete, duplicate,
// select all, Escape, tools), and how links, relations and the focus
// highlight reach the maps and the map editor.
import { placeIdOfItem } from '../model/activityText';
import { registerDocStore } from '../model/docStores';
import { registerDocumentRoute, type DocumentCommands } from '../model/documentRoutes';
import { getOwn } from '../model/recordHelpers';
import type { LinkEndpoint } from '../model/registryRecords';
import { workspaceStore } from '../model/workspaceStore';
import { mapEditorStore, type MapToolId } from './mapEditorStore';
import { registeredMapPlaces } from './mapPlaces';
import { mapsStore } from './mapsStore';
import { hidePlacesOnMap } from './placeCommands';
import { removePlaceIds, withExplicitPlaceIds } from './placeMembership';
import { duplicateShapes, MAP_SHAPE_LIMIT_MESSAGE, removeShapes } from './shapeOps';

const editor = () => mapEditorStore.getState();
const mapOf = (mapId: string) => getOwn(mapsStore.getState().maps, mapId);

function shapeRefs(mapId: string): LinkEndpoint[] {
  const map = mapOf(mapId);
  return map ? map.shapes.map((shape) => ({ type: 'mapShape', docId: mapId, itemId: shape.id })) : [];
}

/** Removes the selected shapes and takes the selected places off the map (they stay in the registry). */
function deleteSelection(mapId: string): boolean {
  const map = mapOf(mapId);
  if (!map) return false;
  const selected = new Set(editor().selection);
  const shapeIds = map.shapes.filter((shape) => selected.has(shape.id)).map((shape) => shape.id);
  const placeIds = [...selected].map(placeIdOfItem).filter((id): id is string => id !== null);
  if (shapeIds.length === 0 && placeIds.length === 0) return false;
  if (shapeIds.length === 0) {
    hidePlacesOnMap(mapId, placeIds);
  } else {
    mapsStore.getState().changeMap(mapId, (current) => {
      const withoutShapes = removeShapes(current, shapeIds);
      if (placeIds.length === 0) return withoutShapes;
      return removePlaceIds(withExplicitPlaceIds(withoutShapes, registeredMapPlaces.all()), placeIds);
    });
  }
  editor().setSelection([]);
  return true;
}

function duplicateSelection(mapId: string): boolean {
  const map = mapOf(mapId);
  if (!map) return false;
  const selected = new Set(editor().selection);
  const shapeIds = map.shapes.filter((shape) => selected.has(shape.id)).map((shape) => shape.id);
  if (shapeIds.length === 0) return false;
  let newIds: string[] = [];
  let limited = false;
  mapsStore.getState().changeMap(mapId, (current) => {
    const result = duplicateShapes(current, shapeIds);
    newIds = result.newIds;
    limited = result.limited;
    return result.map;
  });
  editor().setSelection(newIds);
  if (limited) workspaceStore.getState().toast('error', MAP_SHAPE_LIMIT_MESSAGE);
  return true;
}

/** Every shape shown under the time filter; places are left out. */
function selectAll(mapId: string): boolean {
  const map = mapOf(mapId);
  if (!map) return false;
  const visible = editor().visibleIds;
  editor().setSelection(map.shapes.filter((shape) => visible === null || visible.has(shape.id)).map((shape) => shape.id));
  return true;
}

/** One thing per press: the pending pin, the area draft, the snippet, the station flyout, then the selection. */
function escape(): boolean {
  const state = editor();
  if (state.pinPlaceId !== null) state.setPinPlaceId(null);
  else if (state.areaDraft !== null) state.setAreaDraft(null);
  else if (state.snippet !== null) state.setSnippet(null);
  else if (state.btsPanel) state.setBtsPanel(false);
  else {
    state.setSelection([]);
    state.setTool('select');
  }
  return true;
}

export function mapCommands(mapId: string): DocumentCommands {
  return {
    undo: () => mapsStore.getState().undo(mapId),
    redo: () => mapsStore.getState().redo(mapId),
    canUndo: () => mapsStore.getState().canUndo(mapId),
    canRedo: () => mapsStore.getState().canRedo(mapId),
    itemRefs: () => shapeRefs(mapId),
    deleteSelection: () => deleteSelection(mapId),
    duplicateSelection: () => duplicateSelection(mapId),
    selectAll: () => selectAll(mapId),
    escape,
    selectedRef() {
      const { selection } = editor();
      return selection.length === 1 ? { type: 'mapShape', docId: mapId, itemId: selection[0] } : null;
    },
    setTool(tool) {
      editor().setTool(tool as MapToolId);
      return true;
    },
  };
}

/** Hands the maps and their editor to the links and the active document, and routes the open map's edit commands. */
export function installMapDocumentRoute(): () => void {
  const uninstallers = [
    registerDocStore('maps', mapsStore),
    registerDocStore('mapEditor', mapEditorStore),
    registerDocumentRoute('map', {
      exists: (id) => mapOf(id) !== undefined,
      resetEditor: () => editor().reset(),
      commands: mapCommands,
      subscribe: (listener) =>
        mapsStore.subscribe((state, previous) => {
          if (state.maps !== previous.maps) listener((id) => getOwn(previous.maps, id)?.caseId ?? null);
        }),
    }),
  ];
  return () => uninstallers.forEach((uninstall) => uninstall());
}
