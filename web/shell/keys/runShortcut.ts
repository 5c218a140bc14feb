// Carries out an action of the keyboard map on the open document. True when
// the action was carried out and the key is to be consumed; board-only and
// map-only actions answer false on other kinds, so the platform keeps their keys.
import { createEventCard, insertChronicleCard } from '../../registry/insertCards';
import { openInsertDoc } from '../../board/insertDocStore';
import { cancelPngExport, pngExportMode } from '../../board/pngExportMode';
import { reorderElements, type LayerOp } from '../../board/reorderElements';
import { activeDocumentStore } from '../../model/activeDocumentStore';
import { getOwn } from '../../model/recordHelpers';
import { workspaceStore } from '../../model/workspaceStore';
import { isPngExportActive } from '../../model/docStores';
import { copySelection } from '../../board/elementClipboard';
import { toggleMinimap } from '../../board/minimap/minimapVisibility';
import { isPresenting, presentationStore } from '../../board/presentation/presentationStore';
import type { ShortcutAction } from './keyMap';
import { toggleMapBts } from '../../maps/mapBtsCommands';

/** While the PNG export mode is on only Escape acts: it leaves the mode unless an export runs. */
function runDuringPngExport(action: ShortcutAction): boolean {
  if (action !== 'escape' || pngExportMode().busy) return false;
  cancelPngExport();
  return true;
}

/** The selected cards (threads left out) of the active board, in board order. */
function selectedCardIds(): string[] {
  const { boards, activeBoardId, selection } = workspaceStore.getState();
  const board = getOwn(boards, activeBoardId);
  if (!board) return [];
  const chosen = new Set(selection);
  return board.elements.filter((el) => el.kind !== 'connection' && chosen.has(el.id)).map((el) => el.id);
}

function reorderSelection(op: LayerOp): boolean {
  const ids = selectedCardIds();
  if (ids.length === 0) return false;
  reorderElements(ids, op);
  return true;
}

function runOnBoard(action: ShortcutAction): boolean | null {
  switch (action) {
    case 'view:minimap':
      toggleMinimap();
      return true;
    case 'view:present':
      presentationStore.getState().enter();
      return true;
    case 'copy':
      return copySelection();
    case 'layer:front':
      return reorderSelection('front');
    case 'layer:up':
      return reorderSelection('up');
    case 'layer:down':
      return reorderSelection('down');
    case 'layer:back':
      return reorderSelection('back');
    case 'insert:event':
      return createEventCard() !== null;
    case 'insert:chronicle':
      return insertChronicleCard() !== null;
    case 'insert:map':
      openInsertDoc('map');
      return true;
    case 'insert:timeline':
      openInsertDoc('timeline');
      return true;
    default:
      return null;
  }
}

export function runShortcut(action: ShortcutAction): boolean {
  if (isPngExportActive()) return runDuringPngExport(action);
  const active = activeDocumentStore.getState();
  const doc = active.doc;
  if (doc === null) return false;
  if (isPresenting()) {
    if (action !== 'escape' && action !== 'view:present') return false;
    presentationStore.getState().exit();
    return true;
  }
  const onBoard = doc.kind === 'board' && workspaceStore.getState().activeBoardId !== null;
  const boardResult = onBoard ? runOnBoard(action) : null;
  if (boardResult !== null) return boardResult;
  switch (action) {
    case 'undo':
      active.undo();
      return true;
    case 'redo':
      active.redo();
      return true;
    case 'delete':
      return active.deleteSelection();
    case 'duplicate':
      return active.duplicateSelection();
    case 'selectAll':
      return active.selectAll();
    case 'escape':
      return active.escape();
    case 'tool:bts':
      if (doc.kind !== 'map') return false;
      toggleMapBts(doc.id);
      return true;
    default:
      return action.startsWith('tool:') ? active.setTool(action.slice('tool:'.length)) : false;
  }
}
