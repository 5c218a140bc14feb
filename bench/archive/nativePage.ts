// The page half of the archive import benchmark in the program itself: fills
// the webview's database and writes the full backup's archive
// (`exportCasesArchive`) into a granted folder through the host; in a later
// run, with a fresh profile, takes the archive from a file chooser as the user
// picks it, and times the import into the empty database (`importArchive`)
// beside a plain script that reads the same File and unzips it with fflate's
// `unzipSync`. Results land in `window.__archiveBench`.
import { unzipSync } from 'fflate';
import { createPlatform } from '../../web/desktop/desktopPlatform';
import { hostFs } from '../../web/desktop/hostFs';
import { exportCasesArchive } from '../../web/exchange/archiveGatherers';
import { flushAllStores } from '../../web/exchange/flushAllStores';
import { importArchive } from '../../web/exchange/importArchive';
import { importTransaction } from '../../web/exchange/importTransaction';
import { prepareImport } from '../../web/exchange/prepareImport';
import { readArchive } from '../../web/exchange/readArchive';
import { emptyAll, seedFolder, seedLarge } from './seedDatabase';

/** The slice of the archive sent to the host in one request: the whole of a large archive would not fit in the page. */
const WRITE_SLICE = 16 * 1048576;
let chooser: HTMLInputElement | null = null;

function chosen(): File {
  const file = chooser?.files?.[0];
  if (file === undefined) throw new Error('no archive chosen');
  return file;
}

const bench = {
  result: null as unknown,
  error: null as string | null,
  start(task: () => Promise<unknown>): void {
    bench.result = null;
    bench.error = null;
    task().then(
      (result) => (bench.result = result),
      (failure: unknown) => (bench.error = String((failure as Error)?.stack ?? failure)),
    );
  },
  seedFolder(): void {
    bench.start(seedFolder);
  },
  seedLarge(recordingsMib: number[], photos: number, photoMib: number): void {
    bench.start(() => seedLarge(recordingsMib, photos, photoMib));
  },
  /** Exports the full backup and writes it to `path` inside the granted `folder`, slice by slice (raw bodies go as Uint8Array: a Blob body crashes WebKitGTK). */
  saveArchive(folder: string, path: string): void {
    bench.start(async () => {
      const platform = await createPlatform();
      await platform.grant(folder);
      const archive = await exportCasesArchive('all');
      const { blob } = archive;
      let at = 0;
      do {
        const bytes = new Uint8Array(await blob.slice(at, at + WRITE_SLICE).arrayBuffer());
        await hostFs.writeFile(path, bytes, at === 0 ? {} : { append: true });
        at += WRITE_SLICE;
      } while (at < blob.size);
      return { size: blob.size, skipped: archive.skippedMedia.length };
    });
  },
  /** A file chooser with this id for the driver to answer with the archive, as the user picks a file. */
  addChooser(id: string): void {
    const input = document.createElement('input');
    input.type = 'file';
    input.id = id;
    input.accept = '.zip,application/zip';
    input.style.cssText = 'position:fixed;left:0;top:0;z-index:2147483647';
    document.body.append(input);
    chooser = input;
  },
  /** Imports the chosen archive into the emptied database. */
  importChosen(): void {
    bench.start(async () => {
      const archive = chosen();
      await emptyAll();
      const started = performance.now();
      const result = await importArchive(archive, { kind: 'new' });
      return { ms: performance.now() - started, size: archive.size, failed: result.failedMedia.length, cases: result.caseIds.length };
    });
  },
  /**
   * The import's steps one at a time, as `importArchive` takes them, into the
   * emptied database: reading the archive, preparing the records, the one
   * transaction. The recordings stored after it and the stores' update are left out.
   */
  importSteps(): void {
    bench.start(async () => {
      const archive = chosen();
      await emptyAll();
      const started = performance.now();
      const contents = await readArchive(archive);
      const read = performance.now();
      const prepared = prepareImport(contents, { kind: 'new' });
      await flushAllStores();
      const ready = performance.now();
      const written = await importTransaction(prepared, { kind: 'new' });
      const done = performance.now();
      return { read: read - started, prepare: ready - read, transaction: done - ready, cases: written.cases.length };
    });
  },
  /** Unzips the chosen archive with fflate, reading the file first. */
  unzipChosen(): void {
    bench.start(async () => {
      const archive = chosen();
      const started = performance.now();
      const entries = unzipSync(new Uint8Array(await archive.arrayBuffer()));
      return { ms: performance.now() - started, size: archive.size, entries: Object.keys(entries).length };
    });
  },
};

(window as unknown as { __archiveBench: typeof bench }).__archiveBench = bench;
