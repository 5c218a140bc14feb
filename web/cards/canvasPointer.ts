// Pointer helpers for the small controls on cards (note slips, chips): a
// hand over them, and presses that stay with them.
import type Konva from 'konva';

type CanvasEvent = Konva.KonvaEventObject<MouseEvent | TouchEvent>;

/** Sets the cursor of the canvas the event happened on; '' resets it. */
export function setCanvasCursor(event: CanvasEvent, cursor: string): void {
  const container = event.target.getStage()?.container();
  if (container) container.style.cursor = cursor;
}

/** Handlers that keep a press from reaching the element or the stage, with a hand over the control. */
export const pressableHandlers = {
  onMouseDown: (event: CanvasEvent): void => {
    event.cancelBubble = true;
  },
  onTouchStart: (event: CanvasEvent): void => {
    event.cancelBubble = true;
  },
  onMouseEnter: (event: CanvasEvent): void => setCanvasCursor(event, 'pointer'),
  onMouseLeave: (event: CanvasEvent): void => setCanvasCursor(event, ''),
};
