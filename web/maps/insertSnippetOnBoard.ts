// A map snippet put on a board of the map's case as a window at the board's
// visible centre; the map stays open.
import type { Basemap } from '../model/basemaps';
import { appendElements } from '../model/boardOps';
import { getOwn } from '../model/recordHelpers';
import type { MapDocument } from '../model/registryRecords';
import { viewportCenter } from '../model/stageSize';
import { workspaceStore } from '../model/workspaceStore';
import { mapEditorStore, type MapSnippet } from './mapEditorStore';
import { snippetMapWindow } from './mapWindows';

export function insertSnippetOnBoard(map: MapDocument, basemap: Basemap, snippet: MapSnippet, boardId: string): void {
  const state = workspaceStore.getState();
  const board = getOwn(state.boards, boardId);
  if (!board || board.caseId !== map.caseId) return;
  const element = snippetMapWindow(map, basemap, snippet, viewportCenter(board.viewport));
  state.changeBoard((current) => appendElements(current, [element]), { boardId: board.id });
  state.toast('info', `Wstawiono wycinek na „${board.name}”.`);
  mapEditorStore.getState().setSnippet(null);
}
