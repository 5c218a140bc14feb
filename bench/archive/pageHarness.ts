// The page half of the archive benchmarks, in Chromium: fills the page's
// database, then times the full backup's archive (`exportCasesArchive`) beside
// a plain script that zips the same files in one piece with fflate's
// `zipSync`, and the import of that archive into an empty database
// (`importArchive`) beside a plain script that unzips it with `unzipSync`.
// Results land in `window.__archiveBench`.
import { unzipSync, zipSync, type Zippable } from 'fflate';
import { exportCasesArchive } from '../../web/exchange/archiveGatherers';
import { importArchive } from '../../web/exchange/importArchive';
import { db } from '../../web/model/localDatabase';
import { emptyAll, seedFolder, seedLarge } from './seedDatabase';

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
    bench.start(seedFolder);
  },
  seedLarge(recordingsMib, photos, photoMib) {
    bench.start(() => seedLarge(recordingsMib, photos, photoMib));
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
