// The part of an image that fills a box, centred, cut on the long side,
// never stretched.

export interface Crop {
  x: number;
  y: number;
  width: number;
  height: number;
}

export function coverCrop(naturalWidth: number, naturalHeight: number, boxWidth: number, boxHeight: number): Crop {
  if (naturalWidth <= 0 || naturalHeight <= 0 || boxWidth <= 0 || boxHeight <= 0) {
    return { x: 0, y: 0, width: naturalWidth, height: naturalHeight };
  }
  const s = Math.max(boxWidth / naturalWidth, boxHeight / naturalHeight);
  const width = boxWidth / s;
  const height = boxHeight / s;
  return { x: (naturalWidth - width) / 2, y: (naturalHeight - height) / 2, width, height };
}
