// The page half of the archive benchmarks, in Chromium: fills the page's
// database, then times the full backup's archive (`exportCasesArchive`) beside
// a plain script that zips the same files in one piece with fflate's
// `zipSync`, and the import of that archive into an empty database
// (`importArchive`) beside a plain script that unzips it with `unzipSync`.
// Results land in `window.__archiveBench`.
import { unzipSync, zipSync, type Zippable } from 'fflate';
import { exportCasesArchive } from '../../web/exchange/archiveGatherers';
import { flushAllStores } from '../../web/exchange/flushAllStores';
import { importArchive } from '../../web/exchange/importArchive';
import { btsStore } from '../../web/maps/btsStore';
import { mapsStore } from '../../web/maps/mapsStore';
import { db } from '../../web/model/localDatabase';
import type { ImageRecord } from '../../web/model/registryRecords';
import { workspaceStore } from '../../web/model/workspaceStore';
import { caseEventsStore } from '../../web/registry/caseEventsStore';
import { linksStore } from '../../web/registry/links/linksStore';
import { personsStore } from '../../web/registry/personsStore';
import { placesStore } from '../../web/registry/placesStore';
import { timelinesStore } from '../../web/timelines/timelinesStore';
import { generateFolder } from '../folder/generateFolder';

const MIB = 1048576;

interface Bench {
  result: unknown;
  error: string | null;
  start(task: () => Promise<unknown>): void;
  seedFolder(): void;
  seedLarge(recordingsMib: number[], photos: number, photoMib: number): void;
  exportAll(): void;
  reference(): void;
  /** Exports the full backup and keeps it for the import runs. */
  keepArchive(): void;
  /** Imports the kept archive into an emptied database. */
  importKept(): void;
  /** Unzips the kept archive with fflate, reading the file first. */
  unzipKept(): void;
}

let kept: Blob | null = null;

function keptArchive(): Blob {
  if (kept === null) throw new Error('no archive kept');
  return kept;
}

async function clear() {
  await Promise.all(db.tables.map((table) => table.clear()));
}

/**
 * An empty database and empty stores: the saves the last import scheduled are
 * written first, or they would land in the emptied database during the next.
 */
async function emptyAll() {
  await flushAllStores();
  await clear();
  const stores = [workspaceStore, personsStore, mapsStore, caseEventsStore, timelinesStore, linksStore, placesStore, btsStore];
  await Promise.all(stores.map((store) => store.getState().init()));
}

/** The same entries as the archive, zipped by a plain script: images stored, the tables as one deflated JSON. */
async function plainZip(): Promise<number> {
  const images = await db.images.toArray();
  const files: Zippable = {};
  for (const image of images) files[`images/${image.id}.jpg`] = [new Uint8Array(await image.blob.arrayBuffer()), { level: 0 }];
  const tables: Record<string, unknown[]> = {};
  for (const table of db.tables) {
    if (table.name === 'images' || table.name === 'media') continue;
    tables[table.name] = await table.toArray();
  }
  const manifest = new TextEncoder().encode(JSON.stringify({ data: tables, images: images.map(({ blob: _blob, ...rest }) => rest) }));
  files['manifest.json'] = [manifest, { level: 6 }];
  const zip = zipSync(files);
  return new Blob([zip]).size;
}

const bench: Bench = {
  result: null,
  error: null,
  start(task) {
    bench.result = null;
    bench.error = null;
    task().then(
      (result) => (bench.result = result),
      (failure: unknown) => (bench.error = String((failure as Error)?.stack ?? failure)),
    );
  },
  seedFolder() {
    bench.start(async () => {
      await clear();
      const { tables } = generateFolder();
      // Each case's images as photo cards on its first board, so that the archive takes them all.
      const firstBoard = new Map<string, (typeof tables.boards)[number]>();
      for (const board of tables.boards) if (!firstBoard.has(board.caseId)) firstBoard.set(board.caseId, board);
      for (const [index, image] of tables.images.entries()) {
        const board = firstBoard.get(image.caseId ?? '');
        board?.elements.push({ id: `foto-${index}`, kind: 'photo', x: index * 10, y: 900, width: 160, height: 120, rotation: 0, z: 100 + index, imageId: image.id, caption: '' });
      }
      await db.transaction('rw', db.tables, async () => {
        for (const [name, records] of Object.entries(tables)) await db.table(name).bulkPut(records);
      });
      return Object.values(tables).reduce((sum, list) => sum + list.length, 0);
    });
  },
  seedLarge(recordingsMib, photos, photoMib) {
    bench.start(async () => {
      await clear();
      const caseId = 'duza-sprawa';
      await db.cases.put({ id: caseId, name: 'Duża sprawa', description: '', createdAt: 1, updatedAt: 1 });
      const chunk = new Uint8Array(8 * MIB);
      for (let index = 0; index < chunk.length; index += 1) chunk[index] = (index * 31) & 0xff;
      const elements: unknown[] = [];
      for (const [index, size] of recordingsMib.entries()) {
        const id = `nagranie-${index}`;
        const blob = new Blob(Array.from({ length: size / 8 }, () => chunk), { type: 'video/mp4' });
        await db.media.put({ id, caseId, kind: 'video', mime: 'video/mp4', name: `${id}.mp4`, size: blob.size, duration: 1, posterImageId: null, createdAt: 1, blob });
        elements.push({ id: `k-${id}`, kind: 'recording', x: 0, y: 0, width: 1, height: 1, rotation: 0, z: 0, mediaId: id, title: id, moments: [] });
      }
      const photo = chunk.subarray(0, photoMib * MIB);
      for (let index = 0; index < photos; index += 1) {
        const id = `zdjecie-${index}`;
        const image: ImageRecord = { id, caseId, blob: new Blob([photo], { type: 'image/jpeg' }), mime: 'image/jpeg', width: 1, height: 1, name: id, createdAt: 1 };
        await db.images.put(image);
        elements.push({ id: `k-${id}`, kind: 'photo', x: 0, y: 0, width: 1, height: 1, rotation: 0, z: 0, imageId: id, caption: '' });
      }
      await db.boards.put({ id: 'tablica', caseId, parentBoardId: null, name: 'Tablica', elements: elements as never, viewport: { x: 0, y: 0, scale: 1 }, createdAt: 1, updatedAt: 1 });
      return elements.length;
    });
  },
  exportAll() {
    bench.start(async () => {
      const started = performance.now();
      const archive = await exportCasesArchive('all');
      const ms = performance.now() - started;
      return { ms, size: archive.blob.size, skipped: archive.skippedMedia.length };
    });
  },
  reference() {
    bench.start(async () => {
      const started = performance.now();
      const size = await plainZip();
      return { ms: performance.now() - started, size };
    });
  },
  keepArchive() {
    bench.start(async () => {
      kept = (await exportCasesArchive('all')).blob;
      return kept.size;
    });
  },
  importKept() {
    bench.start(async () => {
      const archive = keptArchive();
      await emptyAll();
      const started = performance.now();
      const result = await importArchive(archive, { kind: 'new' });
      return { ms: performance.now() - started, size: archive.size, failed: result.failedMedia.length };
    });
  },
  unzipKept() {
    bench.start(async () => {
      const archive = keptArchive();
      const started = performance.now();
      const entries = unzipSync(new Uint8Array(await archive.arrayBuffer()));
      return { ms: performance.now() - started, size: archive.size, entries: Object.keys(entries).length };
    });
  },
};

(window as unknown as { __archiveBench: Bench }).__archiveBench = bench;
document.body.dataset.ready = 'yes';
