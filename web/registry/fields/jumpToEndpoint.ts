// The jump to the other end of a relation: open its document, select the
// item and bring it to the middle of the view.
import { localToWorld } from '../../model/boardGeometry';
import type { Board, Point } from '../../model/boardRecords';
import type { LinkEndpoint } from '../../model/registryRecords';
import { getOwn } from '../../model/recordHelpers';
import { workspaceStore } from '../../model/workspaceStore';
import { centerViewOn } from '../../ui/canvasViewport';
import { openDocument } from '../../model/documentOpener';
import { placeIdOfItem } from '../../model/activityText';
import { polygonCentroid } from '../../model/placeLocation';
import { mapEditorStore } from '../../maps/mapEditorStore';
import { mapsStore } from '../../maps/mapsStore';
import { shapeBounds } from '../../maps/mapView';
import { centerMapOnPlace, centerMapView } from '../../maps/placeNavigation';
import { placesStore } from '../placesStore';
import { createSlotFamily } from '../../model/slot';

/** The board point at the middle of an element, or of a thread's two ends; null for a missing item. */
export function boardItemCenter(board: Pick<Board, 'elements'>, itemId: string): Point | null {
  const item = board.elements.find((el) => el.id === itemId);
  if (item === undefined) return null;
  if (item.kind !== 'connection') return localToWorld(item, { x: item.width / 2, y: item.height / 2 });
  const from = boardItemCenter(board, item.fromId);
  const to = boardItemCenter(board, item.toId);
  if (from === null || to === null) return null;
  return { x: (from.x + to.x) / 2, y: (from.y + to.y) / 2 };
}

function jumpToBoardElement(endpoint: LinkEndpoint): boolean {
  const workspace = workspaceStore.getState();
  const board = getOwn(workspace.boards, endpoint.docId);
  if (board === undefined) return false;
  const center = boardItemCenter(board, endpoint.itemId);
  if (center === null) return false;
  // Opening the board's tab also closes a drawer that covers the view.
  openDocument({ kind: 'board', id: board.id });
  workspaceStore.getState().setSelection([endpoint.itemId]);
  workspaceStore.getState().setViewport(centerViewOn(board.viewport, center));
  return true;
}

/** How a map or a timeline shows one of its items: true when it did, false (changing nothing) when it could not. */
export type EndpointJump = (endpoint: LinkEndpoint) => boolean;

type ItemDocumentType = Exclude<LinkEndpoint['type'], 'boardElement'>;

// Map shapes are jumped to here; the timelines, above this folder, hand in theirs.
const itemJumps = createSlotFamily<'timelineEvent', EndpointJump>('setEndpointJump', ['timelineEvent']);

/** The timelines install their jump here when the page is composed; null takes it away. */
export function setEndpointJump(type: Exclude<ItemDocumentType, 'mapShape'>, jump: EndpointJump | null): () => void {
  return itemJumps[type].set(jump);
}

/**
 * Opens the map, clears its time filter, selects the shape and centres the
 * view on it at the same zoom: an area on its centroid, another shape on the
 * middle of its bounds.
 */
function jumpToMapShape(endpoint: LinkEndpoint): boolean {
  const map = getOwn(mapsStore.getState().maps, endpoint.docId);
  const shape = map?.shapes.find((s) => s.id === endpoint.itemId);
  if (map === undefined || shape === undefined) return false;
  openDocument({ kind: 'map', id: map.id });
  mapEditorStore.getState().setUntil(null);
  mapEditorStore.getState().setSelection([shape.id]);
  let center: Point;
  if (shape.kind === 'area') {
    center = polygonCentroid(shape.points);
  } else {
    const b = shapeBounds(shape);
    center = { x: (b.minX + b.maxX) / 2, y: (b.minY + b.maxY) / 2 };
  }
  centerMapView(map, center);
  return true;
}

/** Opens the map centred on the place; false without the map, the place or its spot on the map's basemap. */
function jumpToMapPlace(endpoint: LinkEndpoint, placeId: string): boolean {
  const map = getOwn(mapsStore.getState().maps, endpoint.docId);
  const place = getOwn(placesStore.getState().places, placeId);
  return map !== undefined && place !== undefined && centerMapOnPlace(map, place);
}

/**
 * Opens the endpoint's document, selects the item and centres the view on it;
 * false, changing nothing, when the document or the item is missing.
 * Timeline items come with their editor.
 */
export function jumpToEndpoint(endpoint: LinkEndpoint): boolean {
  switch (endpoint.type) {
    case 'boardElement':
      return jumpToBoardElement(endpoint);
    case 'mapShape': {
      const placeId = placeIdOfItem(endpoint.itemId);
      return placeId === null ? jumpToMapShape(endpoint) : jumpToMapPlace(endpoint, placeId);
    }
    default:
      return itemJumps[endpoint.type].get()?.(endpoint) ?? false;
  }
}
