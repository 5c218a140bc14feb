// Where a picture of part of a group's frame lands on the screen: the whole
// pixels it covers, the pixel ratio to draw it at, and the part of the frame
// those pixels show. Shared by the pan picture and the held items' picture.
import type Konva from 'konva';
import type { FrameBox } from './mapCulling';

/** The picture's longer side in canvas pixels at most; a larger box is pictured at a lower pixel ratio. */
const MAX_PICTURE_SIDE = 4096;

export interface PictureBox {
  /** The screen pixels the picture covers. */
  left: number;
  top: number;
  width: number;
  height: number;
  pixelRatio: number;
  /** The part of the group's frame those pixels show. */
  frame: { x: number; y: number; width: number; height: number };
}

/**
 * The screen box of `box` of the group's frame; null when the group is not
 * shown as it is (translucent, rotated, mirrored) or the box is empty.
 */
export function pictureBox(group: Konva.Group, box: FrameBox): PictureBox | null {
  if (group.getAbsoluteOpacity() !== 1) return null;
  const transform = group.getAbsoluteTransform();
  const [a, b, c, d] = transform.getMatrix();
  if (b !== 0 || c !== 0 || !(a > 0) || !(d > 0)) return null;
  const topLeft = transform.point({ x: box.left, y: box.top });
  const bottomRight = transform.point({ x: box.right, y: box.bottom });
  const left = Math.floor(topLeft.x);
  const top = Math.floor(topLeft.y);
  const width = Math.ceil(bottomRight.x) - left;
  const height = Math.ceil(bottomRight.y) - top;
  if (!(width > 0) || !(height > 0)) return null;
  const ratio = group.getLayer()?.getCanvas().getPixelRatio() ?? 1;
  const pixelRatio = Math.min(ratio, MAX_PICTURE_SIDE / Math.max(width, height));
  const inverse = transform.copy().invert();
  const corner = inverse.point({ x: left, y: top });
  const far = inverse.point({ x: left + width, y: top + height });
  return { left, top, width, height, pixelRatio, frame: { x: corner.x, y: corner.y, width: far.x - corner.x, height: far.y - corner.y } };
}
