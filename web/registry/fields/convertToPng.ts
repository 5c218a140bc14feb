// A clipboard picture of a type the library does not store (a BMP, a TIFF)
// redrawn as a PNG of the same size.
import { ImageImportError } from '../../media/imageImport';

export const CLIPBOARD_IMAGE_MESSAGE = 'Nie udało się odczytać obrazu ze schowka.';

function canvasToPng(canvas: HTMLCanvasElement): Promise<Blob | null> {
  return new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
}

export async function convertToPng(blob: Blob): Promise<Blob> {
  let bitmap: ImageBitmap | undefined;
  try {
    bitmap = await createImageBitmap(blob);
    const canvas = document.createElement('canvas');
    canvas.width = bitmap.width;
    canvas.height = bitmap.height;
    const context = canvas.getContext('2d');
    if (!context) throw new Error('no 2d context');
    context.drawImage(bitmap, 0, 0);
    bitmap.close();
    bitmap = undefined;
    const png = await canvasToPng(canvas);
    if (!png) throw new Error('no PNG');
    return png;
  } catch {
    throw new ImageImportError(CLIPBOARD_IMAGE_MESSAGE);
  } finally {
    bitmap?.close();
  }
}
