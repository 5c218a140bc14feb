// The wheel over the board: the page never scrolls; the single selected map
// window zooms its map when the pointer is over its content, otherwise the
// board zooms one step about the pointer. A run of wheel steps is one view
// gesture, committed 150 ms after the last step.
import { useEffect, useRef, type RefObject } from 'react';
import type { Point } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import { workspaceStore } from '../../model/workspaceStore';
import { currentMaps } from '../../model/docStores';
import { getTheme } from '../../ui/theme';
import { screenToBoard, zoomAt } from '../../model/boardGeometry';
import { caseMap } from '../../model/boardTree';
import { wheelZoomMapWindow, windowBasemap } from '../mapWindowView';
import type { MapWindowElement } from '../../model/boardRecords';
import { pngExportMode } from '../pngExportMode';
import { windowContentRect } from '../../cards/windowFrames';
import { boardToWindowLocal } from '../../cards/windowItems';
import { canvasPoint } from './usePointerOperations';
import type { ViewGesture } from './viewGesture';

export const WHEEL_SETTLE_MS = 150;

/** The content point of the single selected map window under the pointer, or null. */
function mapWindowUnder(point: Point, view: ViewGesture): { element: MapWindowElement; local: Point } | null {
  const state = workspaceStore.getState();
  if (state.selection.length !== 1 || pngExportMode().active) return null;
  const board = getOwn(state.boards, state.activeBoardId);
  const element = board?.elements.find((candidate) => candidate.id === state.selection[0]);
  if (!board || element?.kind !== 'mapWindow' || !caseMap(currentMaps(), element.mapId, board.caseId)) return null;
  const themeId = getTheme();
  const local = boardToWindowLocal(element, screenToBoard(point, view.current()), themeId);
  const content = windowContentRect(element, themeId);
  const inside = local.x >= 0 && local.y >= 0 && local.x <= content.width && local.y <= content.height;
  return inside ? { element, local } : null;
}

export function useBoardWheel(container: RefObject<HTMLDivElement | null>, view: ViewGesture, isPanning: () => boolean): void {
  const settle = useRef<ReturnType<typeof setTimeout> | null>(null);
  const isPanningRef = useRef(isPanning);
  isPanningRef.current = isPanning;

  useEffect(() => {
    const node = container.current;
    if (!node) return;
    const onWheel = (event: WheelEvent): void => {
      event.preventDefault();
      const state = workspaceStore.getState();
      if (pngExportMode().busy || state.activeBoardId === null) return;
      const point = canvasPoint(node, event);
      const target = mapWindowUnder(point, view);
      const basemap = target === null ? null : windowBasemap(target.element);
      if (target !== null && basemap !== null) {
        wheelZoomMapWindow(target.element, basemap, getTheme(), target.local, event.deltaY);
        return;
      }
      const next = zoomAt(view.current(), point, event.deltaY);
      if (next === view.current()) return;
      view.begin();
      view.move(next);
      if (settle.current !== null) clearTimeout(settle.current);
      settle.current = setTimeout(() => {
        settle.current = null;
        if (!isPanningRef.current()) view.end();
      }, WHEEL_SETTLE_MS);
    };
    node.addEventListener('wheel', onWheel, { passive: false });
    return () => {
      node.removeEventListener('wheel', onWheel);
      if (settle.current !== null) {
        clearTimeout(settle.current);
        settle.current = null;
        view.end();
      }
    };
  }, [container, view]);
}
