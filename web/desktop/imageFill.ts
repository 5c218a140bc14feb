// The storage folder's images, read into the local database after the window
// has opened. The reading of the folder judges every image record file and
// leaves the images' bytes for here: they come a few files per request, the
// ones someone is waiting for first, and each request's images are put into
// the database in one transaction. The mirror takes those puts as the folder
// already holds them.
import type { ImageArrivals } from '../model/imageArrivals';
import type { LocalDatabase } from '../model/localDatabase';
import type { ImageRecord } from '../model/registryRecords';
import { withQuotaCheck } from '../model/storageFull';
import { errorText } from './errorText';
import type { FolderFs } from './folderFs';
import { BYTES_PER_REQUEST, BYTES_REQUESTS_IN_FLIGHT, readGroup } from './readAhead';

/** An image whose record file was accepted, its bytes not read yet. */
export interface FolderImage {
  record: Omit<ImageRecord, 'blob'>;
  /** The image file, relative to the root. */
  file: string;
}

export interface ImageFillOptions {
  fs: FolderFs;
  root: string;
  db: LocalDatabase;
  /** In the order the folder was read. */
  images: readonly FolderImage[];
  /** Called with the ids of a transaction's images just before it is asked for. */
  beforePut?: (ids: readonly string[]) => void;
  /** Called with those ids when that transaction failed. */
  putFailed?: (ids: readonly string[]) => void;
}

export interface ImageFill extends ImageArrivals {
  /** One text per image that did not come, known once every image has come or failed. */
  warnings(): Promise<string[]>;
  /** Reads no further; whoever waits is let go. */
  stop(): void;
}

interface Waiter {
  promise: Promise<void>;
  done(): void;
}

function waiter(): Waiter {
  let done!: () => void;
  const promise = new Promise<void>((resolve) => (done = resolve));
  return { promise, done };
}

/** The images with their bytes, read in one request where the service can, and a warning for each file that could not be read. */
export async function readFolderImages(
  fs: FolderFs,
  root: string,
  images: readonly FolderImage[],
): Promise<{ records: ImageRecord[]; warnings: string[] }> {
  const outcomes = await Promise.all(readGroup(fs, images.map((image) => ({ path: `${root}/${image.file}`, kind: 'bytes' }))));
  const records: ImageRecord[] = [];
  const warnings: string[] = [];
  images.forEach((image, index) => {
    const outcome = outcomes[index];
    if (outcome.ok) records.push({ ...image.record, blob: new Blob([outcome.value as Uint8Array<ArrayBuffer>], { type: image.record.mime }) });
    else warnings.push(`Nie można odczytać pliku: ${image.file}`);
  });
  return { records, warnings };
}

export function fillImages(options: ImageFillOptions): ImageFill {
  const { fs, root, db } = options;
  /** Images not asked for yet, by id, in the folder's order. */
  const waiting = new Map(options.images.map((image) => [image.record.id, image]));
  /** Ids someone waits for, before the rest. */
  const urgent: string[] = [];
  /** Ids on their way (not asked for yet, or being read or put), each with its waiter once someone waits. */
  const onTheWay = new Map<string, Waiter | null>(options.images.map((image) => [image.record.id, null]));
  const warnings: string[] = [];
  let stopped = false;

  const arrived = (id: string) => {
    const arrival = onTheWay.get(id);
    onTheWay.delete(id);
    arrival?.done();
  };

  const nextGroup = (): FolderImage[] => {
    const group: FolderImage[] = [];
    const take = (id: string) => {
      const image = waiting.get(id);
      if (image === undefined) return;
      waiting.delete(id);
      group.push(image);
    };
    while (group.length < BYTES_PER_REQUEST && urgent.length > 0) take(urgent.shift()!);
    for (const id of waiting.keys()) {
      if (group.length >= BYTES_PER_REQUEST) break;
      take(id);
    }
    return group;
  };

  async function fill(group: readonly FolderImage[]): Promise<void> {
    const read = await readFolderImages(fs, root, group);
    warnings.push(...read.warnings);
    const { records } = read;
    if (records.length === 0 || stopped) return;
    const ids = records.map((record) => record.id);
    options.beforePut?.(ids);
    try {
      await withQuotaCheck(() => db.transaction('rw', db.images, () => db.images.bulkPut(records)));
    } catch (failure) {
      options.putFailed?.(ids);
      if (!stopped) warnings.push(`Nie zapisano zdjęć w bazie przeglądarki (${ids.length}): ${errorText(failure)}`);
    }
  }

  async function worker(): Promise<void> {
    for (let group = nextGroup(); group.length > 0 && !stopped; group = nextGroup()) {
      try {
        await fill(group);
      } finally {
        for (const image of group) arrived(image.record.id);
      }
    }
  }

  const letGo = () => {
    for (const id of [...onTheWay.keys()]) arrived(id);
  };
  const stopping = waiter();
  const workers = Promise.all(Array.from({ length: Math.min(BYTES_REQUESTS_IN_FLIGHT, waiting.size) }, worker));
  // Stopped, nobody waits for a read still out: what was not put will not come.
  const all = Promise.race([workers, stopping.promise]).then(letGo);

  return {
    awaiting(id) {
      if (!onTheWay.has(id)) return null;
      let arrival = onTheWay.get(id);
      if (!arrival) {
        arrival = waiter();
        onTheWay.set(id, arrival);
        if (waiting.has(id)) urgent.push(id);
      }
      return arrival.promise;
    },
    settled: () => (onTheWay.size === 0 ? null : all),
    warnings: () => all.then(() => [...warnings]),
    stop() {
      stopped = true;
      waiting.clear();
      stopping.done();
    },
  };
}
