import { beforeEach, describe, expect, it, vi } from 'vitest';
import { db } from '../model/localDatabase';
import type { ImageMime } from '../model/registryRecords';
import { gifHeader, jpegHeader, pngHeader, webpHeader } from './imageHeaderFixtures';
import { fitSize, importImageFile, ImageImportError, type ImageDecoder } from './imageImport';
import { libraryStore } from './libraryStore';

const PNG_BYTES = new Uint8Array([0x89, 0x50, 0x4e, 0x47, 1, 2, 3]);

function decoderOf(result: { width: number; height: number } | Error) {
  const close = vi.fn();
  const decoder: ImageDecoder = {
    decode: vi.fn(async () => {
      if (result instanceof Error) throw result;
      return { ...result, close };
    }),
  };
  return { decoder, close };
}

describe('importImageFile', () => {
  beforeEach(async () => {
    await db.images.clear();
  });

  it('stores the file unchanged with its decoded size, the case and the name, and reloads the library', async () => {
    const { decoder, close } = decoderOf({ width: 640, height: 480 });
    const version = libraryStore.getState().version;
    const file = new File([PNG_BYTES], 'zrzut.png', { type: 'image/png' });
    const record = await importImageFile(file, 'case-1', decoder);
    expect(record).toMatchObject({ caseId: 'case-1', mime: 'image/png', width: 640, height: 480, name: 'zrzut.png' });
    expect(close).toHaveBeenCalledOnce();
    const stored = await db.images.get(record.id);
    expect(stored).toMatchObject({ id: record.id, caseId: 'case-1', width: 640, height: 480 });
    expect(new Uint8Array(await (stored!.blob as Blob).arrayBuffer())).toEqual(PNG_BYTES);
    expect(libraryStore.getState().version).toBe(version + 1);
  });

  it('given up while the picture is decoded, fails at once and stores nothing, even when the decoding ends later', async () => {
    let decoded!: () => void;
    const decoder: ImageDecoder = {
      decode: () => new Promise((resolve) => (decoded = () => resolve({ width: 8, height: 8 }))),
    };
    const giveUp = new AbortController();
    const importing = importImageFile(new File([PNG_BYTES], 'duze.png', { type: 'image/png' }), null, decoder, giveUp.signal);
    await vi.waitFor(() => expect(decoded).toBeTypeOf('function'));
    giveUp.abort(new DOMException('porzucony', 'AbortError'));
    await expect(importing).rejects.toMatchObject({ name: 'AbortError' });
    decoded();
    expect(await db.images.count()).toBe(0);
  });

  it.each<[string, string, { width: number; height: number } | Error, string]>([
    ['a BMP', 'image/bmp', { width: 1, height: 1 }, 'Nieobsługiwany format zdjęcia. Obsługiwane: PNG, JPG, WEBP, GIF.'],
    ['a TIFF', 'image/tiff', { width: 1, height: 1 }, 'Nieobsługiwany format zdjęcia. Obsługiwane: PNG, JPG, WEBP, GIF.'],
    ['an SVG', 'image/svg+xml', { width: 1, height: 1 }, 'Nieobsługiwany format zdjęcia. Obsługiwane: PNG, JPG, WEBP, GIF.'],
    ['no type', '', { width: 1, height: 1 }, 'Nieobsługiwany format zdjęcia. Obsługiwane: PNG, JPG, WEBP, GIF.'],
    ['a PNG that is no picture', 'image/png', new Error('InvalidStateError'), 'Nie udało się odczytać zdjęcia.'],
    ['a picture of no size', 'image/gif', { width: 0, height: 0 }, 'Nie udało się odczytać zdjęcia.'],
  ])('refuses %s and stores nothing', async (_name, type, decoded, message) => {
    const { decoder } = decoderOf(decoded);
    const failure = await importImageFile(new File([PNG_BYTES], 'x', { type }), null, decoder).catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(ImageImportError);
    expect((failure as Error).message).toBe(message);
    expect(await db.images.count()).toBe(0);
  });
});

describe('importImageFile and the declared picture size', () => {
  beforeEach(async () => {
    await db.images.clear();
  });

  const HEADERS: [ImageMime, (width: number, height: number) => Uint8Array<ArrayBuffer>][] = [
    ['image/png', pngHeader],
    ['image/gif', gifHeader],
    ['image/webp', webpHeader],
    ['image/jpeg', jpegHeader],
  ];

  it.each(HEADERS)('%s declaring 20000 × 20000 is refused without being decoded', async (mime, header) => {
    const { decoder } = decoderOf({ width: 1, height: 1 });
    const file = new File([header(20000, 20000)], 'ogromny', { type: mime });
    const failure = await importImageFile(file, 'case-1', decoder).catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(ImageImportError);
    expect((failure as Error).message).toBe('Nie udało się odczytać zdjęcia.');
    expect(decoder.decode).not.toHaveBeenCalled();
    expect(await db.images.count()).toBe(0);
  });

  it.each(HEADERS)('%s declaring 16384 × 16384, the largest exported picture, is decoded and stored', async (mime, header) => {
    const { decoder } = decoderOf({ width: 16384, height: 16384 });
    const record = await importImageFile(new File([header(16384, 16384)], 'eksport', { type: mime }), 'case-1', decoder);
    expect(decoder.decode).toHaveBeenCalledOnce();
    expect(record).toMatchObject({ width: 16384, height: 16384, mime });
    expect(await db.images.count()).toBe(1);
  });

  it.each(HEADERS)('%s with a truncated header is left to the decoder', async (mime, header) => {
    const { decoder } = decoderOf(new Error('EncodingError'));
    const bytes = header(20000, 20000).subarray(0, 9);
    const failure = await importImageFile(new File([bytes], 'ucięty', { type: mime }), null, decoder).catch((e: unknown) => e);
    expect(decoder.decode).toHaveBeenCalledOnce();
    expect((failure as Error).message).toBe('Nie udało się odczytać zdjęcia.');
    expect(await db.images.count()).toBe(0);
  });

  it('a text typed "image/png" is not a picture to the page\'s own decoder and stores nothing', async () => {
    const file = new File(['Zeznanie świadka, nie zdjęcie.'], 'zeznanie.png', { type: 'image/png' });
    const failure = await importImageFile(file, null).catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(ImageImportError);
    expect((failure as Error).message).toBe('Nie udało się odczytać zdjęcia.');
    expect(await db.images.count()).toBe(0);
  });
});

describe('fitSize', () => {
  it.each([
    [[640, 480, 320], { width: 320, height: 240 }],
    [[100, 50, 320], { width: 100, height: 50 }],
    [[300, 1000, 320], { width: 96, height: 320 }],
    [[3, 1, 2], { width: 2, height: 1 }],
  ])('%j', ([w, h, max], expected) => {
    expect(fitSize(w, h, max)).toEqual(expected);
  });
});
