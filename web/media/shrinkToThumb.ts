// A small JPEG copy of a picture for the library's lists: decoded once,
// drawn at the thumbnail size and encoded. The decoded picture is released as
// soon as it has been drawn.
import { thumbSize, type PixelSize } from './thumbSize';

const THUMB_TYPE = 'image/jpeg';
const THUMB_QUALITY = 0.85;
// JPEG keeps no transparency: what a picture leaves clear shows this.
const THUMB_BACKGROUND = '#ffffff';

type Canvas2D = OffscreenCanvasRenderingContext2D | CanvasRenderingContext2D;

interface ThumbCanvas {
  context: Canvas2D;
  encode(): Promise<Blob>;
}

function offscreenCanvas(size: PixelSize): ThumbCanvas | null {
  if (typeof OffscreenCanvas === 'undefined') return null;
  const canvas = new OffscreenCanvas(size.width, size.height);
  const context = canvas.getContext('2d');
  if (!context) return null;
  return { context, encode: () => canvas.convertToBlob({ type: THUMB_TYPE, quality: THUMB_QUALITY }) };
}

function documentCanvas(size: PixelSize): ThumbCanvas {
  const canvas = document.createElement('canvas');
  canvas.width = size.width;
  canvas.height = size.height;
  const context = canvas.getContext('2d');
  if (!context) throw new Error('Brak kontekstu 2D płótna');
  return {
    context,
    encode: () =>
      new Promise<Blob>((resolve, reject) =>
        canvas.toBlob(
          (blob) => (blob ? resolve(blob) : reject(new Error('Płótno nie dało pliku JPEG'))),
          THUMB_TYPE,
          THUMB_QUALITY,
        ),
      ),
  };
}

function drawThumb(bitmap: ImageBitmap): ThumbCanvas {
  const size = thumbSize(bitmap);
  const canvas = offscreenCanvas(size) ?? documentCanvas(size);
  const { context } = canvas;
  context.fillStyle = THUMB_BACKGROUND;
  context.fillRect(0, 0, size.width, size.height);
  context.imageSmoothingEnabled = true;
  context.imageSmoothingQuality = 'high';
  context.drawImage(bitmap, 0, 0, size.width, size.height);
  return canvas;
}

/** The thumbnail of the picture; rejects when the picture cannot be decoded. */
export async function shrinkToThumb(picture: Blob): Promise<Blob> {
  const bitmap = await createImageBitmap(picture);
  let canvas: ThumbCanvas;
  try {
    canvas = drawThumb(bitmap);
  } finally {
    bitmap.close();
  }
  return canvas.encode();
}
