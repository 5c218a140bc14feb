// A board of case A with the global stores: maps of case A on each basemap
// and one of case B, registered as the maps store the board code reads.
import { createStore } from 'zustand/vanilla';
import { DEFAULT_BASEMAPS } from '../model/basemaps';
import type { MapWindowElement } from '../model/boardRecords';
import { registerDocStore } from '../model/docStores';
import { newMapWindow } from '../model/elementFactories';
import { getOwn } from '../model/recordHelpers';
import { newMap } from '../model/recordFactories';
import type { MapDocument } from '../model/registryRecords';
import { workspaceStore } from '../model/workspaceStore';

export const MAIN = DEFAULT_BASEMAPS.main;

export interface MapWindowBoard {
  caseA: string;
  boardId: string;
  maps: { own: MapDocument; cayo: MapDocument; foreign: MapDocument };
  setMaps(next: Record<string, MapDocument>): void;
  window(id: string): MapWindowElement;
  elements(): readonly { id: string; kind: string }[];
  undoSteps(): number;
  stop(): void;
}

export function mapWindowBoard(): MapWindowBoard {
  const s = workspaceStore.getState();
  const caseA = s.createCase('A');
  const caseB = s.createCase('B');
  const boardId = s.createBoard(caseA, 'Tablica');
  workspaceStore.getState().openBoard(boardId);
  const own = { ...newMap(caseA, 'Miasto'), id: 'own' };
  const cayo = { ...newMap(caseA, 'Wyspa'), id: 'cayo', basemap: 'cayo' as const };
  const foreign = { ...newMap(caseB, 'Obca'), id: 'foreign' };
  const store = createStore(() => ({ maps: { own, cayo, foreign } as Record<string, MapDocument> }));
  const stop = registerDocStore('maps', store as never);
  const board = () => getOwn(workspaceStore.getState().boards, boardId);
  return {
    caseA,
    boardId,
    maps: { own, cayo, foreign },
    setMaps: (next) => store.setState({ maps: next }),
    window: (id) => board()?.elements.find((el) => el.id === id) as MapWindowElement,
    elements: () => board()?.elements ?? [],
    undoSteps() {
      let steps = 0;
      while (workspaceStore.getState().canUndo()) {
        workspaceStore.getState().undo();
        steps += 1;
      }
      return steps;
    },
    stop,
  };
}

/** A 480 × 360 window of the map with the view given, put on the active board without an undo step. */
export function placeWindow(mapId: string, view = { center: { x: 0, y: 0 }, zoom: 0 }): MapWindowElement {
  const window = newMapWindow({ x: 0, y: 0 }, mapId, view);
  workspaceStore.getState().changeBoard((board) => ({ ...board, elements: [...board.elements, window] }), { record: false });
  return window;
}
