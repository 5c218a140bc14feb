// The size of a library thumbnail: the picture scaled with its proportions
// down until it just covers the thumbnail box; never enlarged.

export const THUMB_BOX = { width: 260, height: 160 } as const;

export interface PixelSize {
  width: number;
  height: number;
}

/** The smallest size of the picture's proportions that covers the box; a picture that would have to grow keeps its size. */
export function thumbSize(picture: PixelSize, box: PixelSize = THUMB_BOX): PixelSize {
  const scale = Math.min(1, Math.max(box.width / picture.width, box.height / picture.height));
  return {
    width: Math.max(1, Math.round(picture.width * scale)),
    height: Math.max(1, Math.round(picture.height * scale)),
  };
}
