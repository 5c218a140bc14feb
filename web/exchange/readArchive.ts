// Reading an archive file: its size, the sizes its directory declares, each
// taken entry held to them, then the manifest and the entries it names.
import { loadBasemaps } from '../model/basemaps';
import type { ArchiveManifest } from './archiveSchema';
import {
  DAMAGED_ARCHIVE_MESSAGE,
  ImportError,
  NOT_AN_ARCHIVE_MESSAGE,
  TOO_LARGE_MESSAGE,
} from './importError';
import { IMPORT_LIMITS, type ImportLimits } from './importLimits';
import { parseArchiveManifest } from './parseArchiveManifest';
import { isJsonObject } from '../model/schemaRules';
import { readZipDirectory, type ZipDirectory, type ZipEntry } from './zipDirectory';
import { ZipEntryReader, type EntryForm } from './zipEntryReader';

const MANIFEST = 'manifest.json';

export interface ArchiveContents {
  manifest: ArchiveManifest;
  /**
   * Entry name → bytes of the taken entries: the manifest's in memory, each
   * image as a Blob of its own, each recording as a Blob (a stored one a slice
   * of the file, read again only when it is stored).
   */
  files: ReadonlyMap<string, Uint8Array | Blob>;
  /** The manifest's data has no `events` key: the archive predates case events. */
  preEvents: boolean;
}

const isMedia = (name: string) => name.startsWith('media/');
const isTaken = (name: string) => name === MANIFEST || name.startsWith('images/') || isMedia(name);

/** The taken entries, within the limits on the sizes they declare. */
function takenEntries(entries: readonly ZipEntry[], limits: ImportLimits): ZipEntry[] {
  const taken: ZipEntry[] = [];
  const names = new Set<string>();
  let total = 0;
  let mediaTotal = 0;
  for (const entry of entries) {
    // Two entries of one name: which one is meant cannot be told.
    if (names.has(entry.name)) throw new ImportError(NOT_AN_ARCHIVE_MESSAGE);
    names.add(entry.name);
    if (isMedia(entry.name)) {
      mediaTotal += entry.size;
      if (entry.size > limits.media.maxEntry || mediaTotal > limits.media.maxTotal) throw new ImportError(TOO_LARGE_MESSAGE);
    } else {
      total += entry.size;
      if (entry.size > limits.maxEntry || total > limits.maxTotal) throw new ImportError(TOO_LARGE_MESSAGE);
    }
    taken.push(entry);
  }
  return taken;
}

/**
 * The manifest is needed as bytes. Images are written inside the import's
 * one transaction, so each holds its own copy of its bytes: WebKitGTK fails to
 * store slices of a picked file into IndexedDB after a few of them ("Error
 * preparing Blob/File data to be stored in object store"), which would fail
 * the whole import. Recordings are stored one at a time after it, where a
 * failure only lists the recording, so a stored one stays a slice of the file
 * and is never held in memory.
 */
function formOf(name: string): EntryForm {
  if (name === MANIFEST) return 'bytes';
  return isMedia(name) ? 'slice' : 'blob';
}

async function takeEntries(file: Blob, limits: ImportLimits): Promise<Map<string, Uint8Array | Blob>> {
  let directory: ZipDirectory;
  try {
    directory = await readZipDirectory(file, isTaken);
  } catch {
    throw new ImportError(NOT_AN_ARCHIVE_MESSAGE);
  }
  const files = new Map<string, Uint8Array | Blob>();
  // In the order of their place in the file, so that neighbours are read together.
  const inFileOrder = takenEntries(directory.entries, limits).sort((a, b) => a.offset - b.offset);
  const recordings = inFileOrder.filter((entry) => isMedia(entry.name)).map((entry) => entry.offset);
  const reader = new ZipEntryReader(file, [directory.start, ...recordings]);
  for (const entry of inFileOrder) {
    try {
      files.set(entry.name, await reader.read(entry, formOf(entry.name)));
    } catch {
      throw new ImportError(NOT_AN_ARCHIVE_MESSAGE);
    }
  }
  return files;
}

function manifestJson(bytes: Uint8Array | Blob | undefined): unknown {
  if (!(bytes instanceof Uint8Array)) throw new ImportError(NOT_AN_ARCHIVE_MESSAGE);
  try {
    return JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(bytes));
  } catch {
    throw new ImportError(NOT_AN_ARCHIVE_MESSAGE);
  }
}

/** The archive's checked contents, or an `ImportError` with the message to show. */
export async function readArchive(file: Blob, limits: ImportLimits = IMPORT_LIMITS): Promise<ArchiveContents> {
  if (file.size > limits.maxFile) throw new ImportError(TOO_LARGE_MESSAGE);
  const files = await takeEntries(file, limits);
  const raw = manifestJson(files.get(MANIFEST));
  const preEvents = isJsonObject(raw) && isJsonObject(raw.data) && !Object.prototype.hasOwnProperty.call(raw.data, 'events');
  await loadBasemaps();
  const manifest = parseArchiveManifest(raw);
  const { images, media } = manifest.data;
  if (images.some((image) => !files.has(image.file)) || media.some((entry) => entry.file !== undefined && !files.has(entry.file))) {
    throw new ImportError(DAMAGED_ARCHIVE_MESSAGE);
  }
  return { manifest, files, preEvents };
}
