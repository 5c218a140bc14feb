// While the editor pans or zooms a timeline with many items drawn, the items
// are shown as one picture taken at rest instead of being laid out and drawn
// at every step. The picture reaches the cull margin beyond both edges of the
// view, as far as the layout puts items; past it the ground shows until the
// gesture ends.
import type { TimeRange } from '../model/boardRecords';
import { timeToX, xToTime } from './timeAxis';
import { CULL_MARGIN } from './timelineLayout';

export const PICTURE_MARGIN = CULL_MARGIN;

export interface ItemsPicture {
  canvas: HTMLCanvasElement;
  /** The view and the canvas size the pictured items were laid out at. */
  view: TimeRange;
  width: number;
  height: number;
}

/** A view held by a gesture: its items stay laid out at `view`, the picture shows them. */
export interface HeldItems {
  view: TimeRange;
  picture: ItemsPicture | null;
}

/** Where the picture lies at `view` on a canvas `width` wide: its left edge and its width, in px. */
export function picturePlacement(picture: ItemsPicture, view: TimeRange, width: number): { x: number; width: number } {
  const left = xToTime(picture.view, picture.width, -PICTURE_MARGIN);
  const right = xToTime(picture.view, picture.width, picture.width + PICTURE_MARGIN);
  const x = timeToX(view, width, left);
  return { x, width: timeToX(view, width, right) - x };
}
