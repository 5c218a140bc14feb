// The recordings of an archive: which the boards play, in what order they are
// taken in, and which of them fit.
import type { Board } from '../model/boardRecords';
import { db } from '../model/localDatabase';
import type { MediaRecord } from '../model/registryRecords';
import { storageBackendStore } from '../model/storageBackendStore';
import { mediaExt } from '../media/mediaTypes';
import type { ExportLimits } from './exportLimits';
import type { ZipBlobWriter } from './zipWriter';

/** A recording as the manifest lists it: the record without its bytes, `file` when they are in the archive. */
export type MediaEntry = Omit<MediaRecord, 'blob'> & { file?: string };

/** The size a recording is weighed by: its stored bytes' when the record holds them, else the recorded one. */
export const mediaSize = (record: MediaRecord): number => (record.blob ? record.blob.size : record.size);

/** The recordings the boards' recording cards play, smallest first (ties keep the order first met). */
export async function archiveRecordings(boards: readonly Board[]): Promise<MediaRecord[]> {
  const ids = new Set<string>();
  for (const board of boards) {
    for (const element of board.elements) {
      if (element.kind === 'recording' && element.mediaId !== undefined) ids.add(element.mediaId);
    }
  }
  const records = (await db.media.bulkGet([...ids])).filter((record): record is MediaRecord => record !== undefined);
  return records
    .map((record, index) => ({ record, index, size: mediaSize(record) }))
    .sort((a, b) => a.size - b.size || a.index - b.index)
    .map(({ record }) => record);
}

export function withoutBytes(record: MediaRecord): MediaEntry {
  const { blob: _blob, ...entry } = record;
  return entry;
}

export const mediaEntryName = (record: Pick<MediaRecord, 'id' | 'mime'>): string => `media/${record.id}.${mediaExt(record.mime)}`;

/**
 * A recording's bytes, or null when there are none: in a browser those the
 * record holds (read slice by slice as the entry is written); in the desktop
 * host the file read whole, where a failed read counts as none.
 */
async function recordingBytes(record: MediaRecord): Promise<Blob | Uint8Array | null> {
  const api = storageBackendStore.getState().api;
  if (api === null) return record.blob ?? null;
  try {
    const bytes = await api.readMediaBytes(record);
    return bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
  } catch (error) {
    console.warn('Nie udało się odczytać nagrania do eksportu', record.id, error);
    return null;
  }
}

export interface CollectedMedia {
  /** The manifest entries, in the order taken in. */
  entries: MediaEntry[];
  /** Names of the recordings left out for their size, in the order met. */
  skippedMedia: string[];
}

/**
 * Writes the recordings that fit into the archive, one at a time, each
 * released before the next is read. A recording is left out when it is larger
 * than `maxEntry` or when it would take the total above the smaller of
 * `maxTotal` and `budget`; one without bytes is listed without `file`.
 * `entries` are the recordings' manifest entries in the same order.
 */
export async function collectArchiveMedia(
  recordings: readonly MediaRecord[],
  entries: readonly MediaEntry[],
  writer: ZipBlobWriter,
  limits: ExportLimits,
  budget: number,
): Promise<CollectedMedia> {
  const cap = Math.min(limits.maxTotal, budget);
  const result: CollectedMedia = { entries: [], skippedMedia: [] };
  let total = 0;
  const tooLarge = (size: number) => size > limits.maxEntry || total + size > cap;
  for (const [index, record] of recordings.entries()) {
    const entry = entries[index];
    if (tooLarge(mediaSize(record))) {
      result.skippedMedia.push(record.name);
      result.entries.push(entry);
      continue;
    }
    const bytes = await recordingBytes(record);
    if (bytes === null) {
      result.entries.push(entry);
      continue;
    }
    const length = bytes instanceof Blob ? bytes.size : bytes.byteLength;
    if (tooLarge(length)) {
      result.skippedMedia.push(record.name);
      result.entries.push(entry);
      continue;
    }
    const file = mediaEntryName(record);
    await writer.addStored(file, bytes);
    total += length;
    result.entries.push({ ...entry, file });
  }
  return result;
}
