// The pointer road of the empty stage: pan (middle button, or left with
// Space), export regions, the note and heading tools, the thread tool's
// empty-area click and the marquee. Moves and releases are watched on the
// window, so an operation goes on when the pointer leaves the canvas; the
// current operation lives outside the rendered state, and every step
// changes scene nodes directly rather than React state.
import type Konva from 'konva';
import { useCallback, useEffect, useRef, type RefObject } from 'react';
import type { BoardViewport, Point } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import { workspaceStore } from '../../model/workspaceStore';
import { rectFromCorners, screenToBoard, type BoardRect } from '../../model/boardGeometry';
import { insertTextElement } from '../insertTextElement';
import { setThreadStart } from '../../threads/threadStartStore';
import { addExportRegion, pngExportMode } from '../pngExportMode';
import { isClick, marqueeHits, marqueeSelection } from './marqueeSelection';
import type { ViewGesture } from './viewGesture';

export const MIN_REGION_SIZE = 8;

type Operation =
  | { kind: 'pan'; start: Point; origin: BoardViewport }
  | { kind: 'region'; start: Point; from: Point }
  | { kind: 'marquee'; start: Point; from: Point; additive: boolean };

export interface PointerOperationsHost {
  container: RefObject<HTMLDivElement | null>;
  view: ViewGesture;
  spaceHeld: RefObject<boolean>;
  presenting: RefObject<boolean>;
  marquee: RefObject<Konva.Rect | null>;
  region: RefObject<Konva.Rect | null>;
  setPanning(on: boolean): void;
  clearNoteHover(): void;
}

/** A pointer position in canvas pixels. */
export function canvasPoint(container: HTMLElement | null, event: { clientX: number; clientY: number }): Point {
  const rect = container?.getBoundingClientRect();
  return { x: event.clientX - (rect?.left ?? 0), y: event.clientY - (rect?.top ?? 0) };
}

/** The export region of two board points, in whole units; null when a side is under 8. */
export function exportRegion(a: Point, b: Point): BoardRect | null {
  const x = Math.round(Math.min(a.x, b.x));
  const y = Math.round(Math.min(a.y, b.y));
  const width = Math.round(Math.max(a.x, b.x)) - x;
  const height = Math.round(Math.max(a.y, b.y)) - y;
  return width >= MIN_REGION_SIZE && height >= MIN_REGION_SIZE ? { x, y, width, height } : null;
}

function showRect(node: Konva.Rect | null, a: Point | null, b: Point = { x: 0, y: 0 }): void {
  if (!node) return;
  if (a === null) node.visible(false);
  else node.setAttrs({ ...rectFromCorners(a, b), visible: true });
  node.getLayer()?.batchDraw();
}

export function usePointerOperations(host: PointerOperationsHost) {
  const operation = useRef<Operation | null>(null);
  const hostRef = useRef(host);
  hostRef.current = host;

  const boardPointOf = (event: MouseEvent): Point =>
    screenToBoard(canvasPoint(hostRef.current.container.current, event), hostRef.current.view.current());

  useEffect(() => {
    const onMove = (event: MouseEvent): void => {
      const current = operation.current;
      if (current === null) return;
      const { view, container, marquee, region } = hostRef.current;
      if (current.kind === 'pan') {
        const point = canvasPoint(container.current, event);
        view.move({
          ...current.origin,
          x: current.origin.x + point.x - current.start.x,
          y: current.origin.y + point.y - current.start.y,
        });
      } else if (current.kind === 'marquee') {
        showRect(marquee.current, current.from, boardPointOf(event));
      } else {
        showRect(region.current, current.from, boardPointOf(event));
      }
    };
    const onUp = (event: MouseEvent): void => {
      const current = operation.current;
      if (current === null) return;
      operation.current = null;
      const { view, container, marquee, region, setPanning } = hostRef.current;
      if (current.kind === 'pan') {
        view.end();
        setPanning(false);
        return;
      }
      const to = boardPointOf(event);
      if (current.kind === 'region') {
        showRect(region.current, null);
        const rect = pngExportMode().active ? exportRegion(current.from, to) : null;
        if (rect) addExportRegion(rect);
        return;
      }
      showRect(marquee.current, null);
      const state = workspaceStore.getState();
      if (isClick(current.start, canvasPoint(container.current, event))) {
        if (!current.additive) state.setSelection([]);
        return;
      }
      const board = getOwn(state.boards, state.activeBoardId);
      if (!board) return;
      state.setSelection(marqueeSelection(state.selection, marqueeHits(board.elements, current.from, to), current.additive));
    };
    window.addEventListener('mousemove', onMove);
    window.addEventListener('mouseup', onUp);
    return () => {
      window.removeEventListener('mousemove', onMove);
      window.removeEventListener('mouseup', onUp);
      if (operation.current?.kind === 'pan') hostRef.current.view.end();
      operation.current = null;
    };
  }, []);

  /** Whether a pan is running (a wheel gesture must not end the view gesture under it). */
  const isPanning = useCallback(() => operation.current?.kind === 'pan', []);

  const onStageMouseDown = useCallback((event: Konva.KonvaEventObject<MouseEvent>) => {
    const { view, container, spaceHeld, presenting, setPanning, clearNoteHover } = hostRef.current;
    const evt = event.evt;
    const state = workspaceStore.getState();
    const exportMode = pngExportMode();
    if (state.activeBoardId === null || exportMode.busy) return;
    const start = canvasPoint(container.current, evt);
    if (evt.button === 1 || (evt.button === 0 && spaceHeld.current)) {
      evt.preventDefault();
      view.begin();
      operation.current = { kind: 'pan', start, origin: view.current() };
      setPanning(true);
      return;
    }
    if (presenting.current) {
      clearNoteHover();
      return;
    }
    const from = screenToBoard(start, view.current());
    if (exportMode.active) {
      if (evt.button === 0) operation.current = { kind: 'region', start, from };
      return;
    }
    if (evt.button !== 0) return;
    const onStage = event.target === event.target.getStage();
    if (state.tool === 'note' || state.tool === 'heading') {
      // The new card's editor takes the focus at once; the press must not take it back to the page.
      evt.preventDefault();
      insertTextElement(state.tool, from);
    } else if (state.tool === 'connection') {
      if (onStage) {
        setThreadStart(null);
        state.setTool('select');
      }
    } else if (onStage) {
      operation.current = { kind: 'marquee', start, from, additive: evt.shiftKey };
    }
  }, []);

  return { onStageMouseDown, isPanning };
}
