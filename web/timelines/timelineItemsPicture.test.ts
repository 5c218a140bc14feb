import { describe, expect, it } from 'vitest';
import { timeToX } from './timeAxis';
import { PICTURE_MARGIN, picturePlacement, type ItemsPicture } from './timelineItemsPicture';
import { panTimelineView, zoomTimelineAt } from './timelineViewOps';

const HOUR = 3600000;
const T0 = Date.UTC(2024, 4, 6, 8);
const WIDTH = 1000;

function pictureAt(view = { start: T0, end: T0 + 10 * HOUR }): ItemsPicture {
  return { canvas: {} as HTMLCanvasElement, view, width: WIDTH, height: 400 };
}

describe('picturePlacement', () => {
  it('lays the picture over the view it was taken at, the margin outside both edges', () => {
    const picture = pictureAt();
    const placement = picturePlacement(picture, picture.view, WIDTH);
    expect(placement.x).toBeCloseTo(-PICTURE_MARGIN, 9);
    expect(placement.width).toBeCloseTo(WIDTH + 2 * PICTURE_MARGIN, 9);
  });

  it.each([120, -300, 0.5])('moves the picture with a pan of %d px, unscaled', (dx) => {
    const picture = pictureAt();
    const placement = picturePlacement(picture, panTimelineView(picture.view, WIDTH, dx), WIDTH);
    expect(placement.x).toBeCloseTo(-PICTURE_MARGIN + dx, 6);
    expect(placement.width).toBeCloseTo(WIDTH + 2 * PICTURE_MARGIN, 6);
  });

  it.each([
    ['out', 100, 1 / 1.25],
    ['in', -100, 1.25],
  ])('stretches the picture about the pointer on a zoom %s', (_label, deltaY, scale) => {
    const picture = pictureAt();
    const pointer = 300;
    const view = zoomTimelineAt(picture.view, WIDTH, pointer, deltaY);
    const placement = picturePlacement(picture, view, WIDTH);
    expect(placement.width).toBeCloseTo((WIDTH + 2 * PICTURE_MARGIN) * scale, 6);
    // What was under the pointer in the picture is still under it.
    expect(placement.x + (pointer + PICTURE_MARGIN) * scale).toBeCloseTo(pointer, 6);
    // An item's time lands where the live view puts it.
    const t = T0 + 7 * HOUR;
    const inPicture = timeToX(picture.view, WIDTH, t) + PICTURE_MARGIN;
    expect(placement.x + inPicture * scale).toBeCloseTo(timeToX(view, WIDTH, t), 6);
  });
});
