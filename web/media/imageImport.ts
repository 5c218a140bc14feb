// Picture files stored as image records: the type is checked, the picture is
// decoded once to learn its size and stored byte for byte.
import { dbPutImage } from '../model/persistence';
import { newId } from '../model/recordHelpers';
import { untilAborted } from '../model/untilAborted';
import type { ImageMime, ImageRecord } from '../model/registryRecords';
import { declaredImageSize, isTooManyPixels } from './imageHeader';
import { IMAGE_MIME_TYPES } from './imageMimeTypes';
import { bumpLibrary } from './libraryStore';

/** An import failure; the message is shown to the user as it is. */
export class ImageImportError extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'ImageImportError';
  }
}

export const UNSUPPORTED_IMAGE_MESSAGE = 'Nieobsługiwany format zdjęcia. Obsługiwane: PNG, JPG, WEBP, GIF.';
export const UNREADABLE_IMAGE_MESSAGE = 'Nie udało się odczytać zdjęcia.';

export interface DecodedBitmap {
  width: number;
  height: number;
  close?: () => void;
}

export interface ImageDecoder {
  decode(blob: Blob): Promise<DecodedBitmap>;
}

export const defaultImageDecoder: ImageDecoder = {
  decode: (blob) => createImageBitmap(blob),
};

/** Scaled down so that the longer side is at most `maxSide`; never scaled up. */
export function fitSize(width: number, height: number, maxSide: number): { width: number; height: number } {
  const ratio = Math.min(1, maxSide / Math.max(width, height));
  return { width: Math.round(width * ratio), height: Math.round(height * ratio) };
}

export async function decodeImage<M extends string>(
  blob: Blob,
  mime: M,
  decoder: ImageDecoder = defaultImageDecoder,
): Promise<{ blob: Blob; mime: M; width: number; height: number }> {
  let bitmap: DecodedBitmap | undefined;
  try {
    bitmap = await decoder.decode(blob);
    const { width, height } = bitmap;
    if (!(width > 0 && height > 0)) throw new Error('pusty obraz');
    return { blob, mime, width, height };
  } catch {
    throw new ImageImportError(UNREADABLE_IMAGE_MESSAGE);
  } finally {
    bitmap?.close?.();
  }
}

function isImageMime(type: string): type is ImageMime {
  return (IMAGE_MIME_TYPES as readonly string[]).includes(type);
}

/**
 * Stores the picture file as an image record of the case (null for person and
 * place photos). Once `signal` is aborted nothing more is stored and the call
 * fails at once, unless the record is being put already.
 */
export async function importImageFile(
  file: File,
  caseId: string | null,
  decoder: ImageDecoder = defaultImageDecoder,
  signal?: AbortSignal,
): Promise<ImageRecord> {
  const type = file.type;
  if (!isImageMime(type)) throw new ImageImportError(UNSUPPORTED_IMAGE_MESSAGE);
  // A picture declared too large is refused before its pixels are decoded; a
  // header that cannot be read is left to the decoder.
  const declared = await declaredImageSize(file, type);
  if (declared !== null && isTooManyPixels(declared)) throw new ImageImportError(UNREADABLE_IMAGE_MESSAGE);
  // Given up, the picture is not waited for: its decoding ends unheeded.
  const decoded = await untilAborted(decodeImage(file, type, decoder), signal);
  const record: ImageRecord = {
    id: newId(),
    caseId,
    blob: file,
    mime: type,
    width: decoded.width,
    height: decoded.height,
    name: file.name,
    createdAt: Date.now(),
  };
  signal?.throwIfAborted();
  await dbPutImage(record);
  bumpLibrary();
  return record;
}
