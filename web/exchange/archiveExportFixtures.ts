// Records of the archive export tests, written straight into the local
// database, and the archive read back with fflate.
import { unzipSync } from 'fflate';
import type { Board, BoardElement, Case } from '../model/boardRecords';
import { newPhoto, newRecording } from '../model/elementFactories';
import { db } from '../model/localDatabase';
import { newBoard, newCase } from '../model/recordFactories';
import type { ImageRecord, MediaRecord } from '../model/registryRecords';
import type { ExportLimits } from './exportLimits';

export const KIB = 1024;

/** The export limits with every MiB a KiB. */
export const KIB_LIMITS: ExportLimits = { maxEntry: 1024 * KIB, maxTotal: 1536 * KIB, maxArchive: 2048 * KIB };

export async function clearDatabase(): Promise<void> {
  await Promise.all(db.tables.map((table) => table.clear()));
}

/** Bytes of a recognisable pattern, different for each seed. */
export function bytes(length: number, seed = 1): Uint8Array<ArrayBuffer> {
  const out = new Uint8Array(length);
  for (let index = 0; index < length; index += 1) out[index] = (index * 7 + seed * 13) & 0xff;
  return out;
}

export function image(id: string, caseId: string | null, size = 16): ImageRecord {
  return { id, caseId, blob: new Blob([bytes(size, id.length)]), mime: 'image/png', width: 4, height: 3, name: `${id}.png`, createdAt: 5 };
}

export function recording(id: string, caseId: string, size: number, extra: Partial<MediaRecord> = {}): MediaRecord {
  return {
    id,
    caseId,
    kind: 'video',
    mime: 'video/mp4',
    name: `${id}.mp4`,
    size,
    duration: 3,
    posterImageId: null,
    createdAt: 7,
    blob: new Blob([bytes(size, id.length)]),
    ...extra,
  };
}

export const at = { x: 0, y: 0 };
export const photoCard = (imageId: string): BoardElement => newPhoto(at, imageId, 4, 3);
export const recordingCard = (mediaId: string): BoardElement => newRecording(at, { mediaId, kind: 'video', title: mediaId });

export function caseWith(id: string, name = `Sprawa ${id}`): Case {
  return { ...newCase(name), id };
}

export function boardWith(id: string, caseId: string, elements: BoardElement[], parentBoardId: string | null = null): Board {
  return { ...newBoard(caseId, `Tablica ${id}`, parentBoardId), id, elements };
}

export interface ReadArchive {
  names: string[];
  entries: Record<string, Uint8Array>;
  manifestText: string;
  manifest: {
    format: string;
    version: number;
    exportedAt: string;
    scope: string;
    data: Record<string, unknown[]> & {
      images: Record<string, unknown>[];
      media: Record<string, unknown>[];
    };
  };
}

export async function readArchive(blob: Blob): Promise<ReadArchive> {
  const entries = unzipSync(new Uint8Array(await blob.arrayBuffer()));
  const manifestText = new TextDecoder().decode(entries['manifest.json']);
  return { names: Object.keys(entries), entries, manifestText, manifest: JSON.parse(manifestText) as ReadArchive['manifest'] };
}

export const sameBytes = (a: Uint8Array | undefined, b: Uint8Array) => a !== undefined && Buffer.from(a).equals(Buffer.from(b));
