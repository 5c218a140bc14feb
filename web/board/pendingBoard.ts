// What the board canvas calls into parts of the page that come later: the
// thread model and drawing (drags from cards and window items, the hover
// highlight, the thread tool's first end), the board's context menu and the
// map windows' own wheel zoom. Until each lands its body does nothing; the
// module that brings it replaces the body here.
import type Konva from 'konva';
import type { Point } from '../model/boardRecords';
import type { ThreadEnd } from './threadEnds';

type PointerEvent = Konva.KonvaEventObject<MouseEvent>;

/** A press on a card with the thread tool, or on its ⊕ handle: starts a thread drag. */
export function connectDown(_id: string, _event: PointerEvent, _item?: string): void {
  // Filled in by the thread model.
}

/** True when the press is on an item inside a window element and has started a thread drag from it. */
export function itemDragTest(_id: string, _event: PointerEvent): boolean {
  return false;
}

/** A press on a thread offered first to the items of the window under it; true when it took the press. */
export function itemPress(_id: string, _event: PointerEvent): boolean {
  return false;
}

/** Whether a thread is being dragged. */
export function isThreadDragging(): boolean {
  return false;
}

/** Suspends the hover highlight while a card is dragged. */
export function setHoverSuspended(_on: boolean): void {
  // Filled in by the thread drawing.
}

/** The element hovered for 150 ms, or null. */
export function useHoveredElement(): string | null {
  return null;
}

/** Whether the pointer is over an item inside a window that may start a thread. */
export function useWindowItemHovered(): boolean {
  return false;
}

/** Sets or (with null) clears the first end chosen with the thread tool. */
export function setThreadStart(_end: ThreadEnd | null): void {
  // Filled in by the thread tool.
}

/** The canvas's context-menu event. */
export function onBoardContextMenu(_event: MouseEvent, _stage: Konva.Stage | null): void {
  // Filled in by the board's context menus.
}

/** One wheel step inside the content of a map window: zooms its map about the content point. */
export function wheelZoomMapWindow(_elementId: string, _contentPoint: Point, _deltaY: number): void {
  // Filled in by the map windows.
}
