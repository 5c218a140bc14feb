// Stand-ins for actions that later parts of the page bring: jumping to an
// item of a document (the field components). Until each lands, its stand-in
// here does what can be done without it; the module that brings it replaces
// the body.
import { getOwn } from '../model/recordHelpers';
import type { LinkEndpoint } from '../model/registryRecords';
import { workspaceStore } from '../model/workspaceStore';
import { openDocument } from './tabs/navigation';

/**
 * Opens the item's document, selects the item and brings it to the middle of
 * the view; false when the document or the item is missing. Until the board
 * canvas can centre its view and the map and timeline editors can select,
 * this opens the board and selects the element only.
 */
export function jumpToEndpoint(endpoint: LinkEndpoint): boolean {
  if (endpoint.type !== 'boardElement') return false;
  const board = getOwn(workspaceStore.getState().boards, endpoint.docId);
  if (!board || !board.elements.some((element) => element.id === endpoint.itemId)) return false;
  openDocument({ kind: 'board', id: board.id });
  workspaceStore.getState().setSelection([endpoint.itemId]);
  return true;
}
