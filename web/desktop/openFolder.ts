// Opening the storage folder at start: the root manifest, the outside case
// folders, the whole folder read into the local database, and the mirror
// installed on the refilled database; the images' bytes follow once the
// window is open. The result is the page's access to the folder for the rest
// of its life.
import type { MediaRecord } from '../model/registryRecords';
import type { LocalDatabase } from '../model/localDatabase';
import { MEDIA_CHUNK_SIZE } from '../model/mediaFiles';
import { loadBasemaps } from '../model/basemaps';
import { setImageArrivals } from '../model/imageArrivals';
import { writeChunked } from './atomicWrite';
import { CASE_RECORD_FILE, externalCaseDir } from './caseFolders';
import { displayPath } from './displayPath';
import type { FolderFs } from './folderFs';
import { createMirror, type FolderMirror, type FolderMirrorOptions } from './folderMirror';
import { takeDatabaseLease, type DatabaseLease } from './databaseLease';
import { LOST_FOLDER_MESSAGE } from './folderTakeover';
import { fillImages, type ImageFill } from './imageFill';
import { loadFolder, type FolderLoad, type OpenPhase } from './loadFolder';
import { removeIfPresent } from './moveFile';
import { routeOutsideCaseFolders, type GrantFolder, type MissingCaseFolder } from './outsideCaseFolders';
import { recordPaths, type FolderRecords } from './recordPaths';
import { readStored, replaceDatabase } from './replaceDatabase';
import { chainRootManifestWrites, freshRootManifest, readRootManifest, type RootManifest } from './rootManifest';
import { createRootGuard, guardFolders, type RootGuard } from './rootGuard';
import { RoutingFs } from './routingFs';

export interface OpenFolderOptions {
  /** The plain adapter. */
  fs: FolderFs;
  root: string;
  db: LocalDatabase;
  /** Grants access to an outside case folder again; answers its canonical path. */
  grant: GrantFolder;
  onStatus?: FolderMirrorOptions['onStatus'];
  deleteExternalFiles?: FolderMirrorOptions['deleteExternalFiles'];
  /** Hears how long reading, the conversions and the refill took, in milliseconds. */
  onPhase?: (phase: OpenPhase, ms: number) => void;
  /** The mirror's batch timings; the defaults are the application's. */
  timings?: Pick<FolderMirrorOptions, 'idleMs' | 'maxWaitMs' | 'retryMs'>;
  /**
   * Tells whether the root is still the folder opened, before anything is
   * written there; by default it only looks for the manifest.
   */
  guard?: RootGuard;
}

export interface OpenedFolder {
  root: string;
  fs: RoutingFs;
  /**
   * Writes a recording's file into its case's folder, placing a case that has
   * none yet; an aborted `signal` stops the write and leaves no file.
   */
  writeMediaFile(
    record: MediaRecord,
    blob: Blob,
    progress?: (written: number, total: number) => void,
    signal?: AbortSignal,
  ): Promise<void>;
  /** Removes a recording's file written for a record that was then not stored; nothing when there is none. */
  removeMediaFile(record: MediaRecord): Promise<void>;
  /** The recording file's absolute path as the user reads it, or null when its case has no folder. */
  mediaFilePath(record: MediaRecord): string | null;
  hasMediaFile(record: MediaRecord): Promise<boolean>;
  readMediaBytes(record: MediaRecord): Promise<Uint8Array>;
  mirror: FolderMirror;
  /** What the reading found; its records are in the database, not kept here. */
  loaded: LoadSummary;
  /** The images' bytes on their way into the database. */
  images: ImageFill;
  /** This window's hold on the local database; lost when another window opens a folder. */
  lease: DatabaseLease;
  /** The manifest as it is now. */
  readonly manifest: RootManifest;
  missing: MissingCaseFolder[];
  /** Makes the outside folder the case's folder from now on. */
  setCaseFolder(caseId: string, folder: string): Promise<void>;
  /** Records the folder in the manifest when it holds that case; it is read at the next start. */
  relinkCase(caseId: string, folder: string): Promise<boolean>;
  /** Stops watching the database and reading images; what is queued waits for a drain. */
  close(): void;
}

/** The reading's outcome once its records are in the database: the page keeps no copy of them (nor of the images' bytes). */
export interface LoadSummary extends Omit<FolderLoad, 'tables' | 'images' | 'digests'> {
  /** Records read, of every table. */
  records: number;
  images: number;
}

export async function openFolder(options: OpenFolderOptions): Promise<OpenedFolder> {
  const { fs: plain, root, db } = options;
  // Places are made canonical against the served world, not the built-in one.
  await loadBasemaps();

  const found = await readRootManifest(plain, root);
  let manifest: RootManifest = found ?? freshRootManifest();
  const writeManifest = chainRootManifestWrites(plain, root, () => manifest);
  if (found === null) await writeManifest();
  // From now on the manifest marks the root: nothing is written where it is missing.
  const guard = options.guard ?? createRootGuard({ fs: plain, root });
  const saveManifest = async () => {
    await guard.check();
    await writeManifest();
  };
  const setManifestFolder = (caseId: string, folder: string | null) => {
    const caseFolders = new Map(manifest.caseFolders);
    if (folder === null) caseFolders.delete(caseId);
    else caseFolders.set(caseId, folder);
    manifest = { ...manifest, caseFolders };
  };

  const fs = new RoutingFs(guardFolders(plain, root, guard), root);
  const outside = await routeOutsideCaseFolders(fs, root, manifest, options.grant);
  // Every other window lets the database go before anything in it changes.
  const lease = await takeDatabaseLease(db.name);
  // What the database kept from the last start is read while the folder is.
  const storedRead = readStored(db);
  storedRead.catch(() => undefined);
  let loaded: FolderLoad;
  try {
    loaded = await loadFolder(fs, root, { extraCaseDirs: outside.extraCaseDirs, onPhase: options.onPhase });
    loaded.warnings.unshift(...outside.warnings);
    const refill = performance.now();
    await replaceDatabase(db, loaded.tables, new Set(loaded.images.map((image) => image.record.id)), await storedRead);
    options.onPhase?.('refill', performance.now() - refill);
  } catch (failure) {
    lease.release();
    throw failure;
  }

  const caseDirs = loaded.caseDirs;
  const mirror = createMirror({
    db,
    fs,
    root,
    caseDirs,
    onStatus: options.onStatus,
    deleteExternalFiles: options.deleteExternalFiles,
    checkFolder: () => guard.check(),
    ...options.timings,
    onExternalCaseDeleted: (caseId) => {
      if (!manifest.caseFolders.has(caseId)) return;
      setManifestFolder(caseId, null);
      saveManifest().catch((failure) => console.warn('Nie zapisano quovrant.json po usunięciu quovr', caseId, failure));
    },
  });
  const imageRecords = loaded.images.map((image) => image.record as FolderRecords['images']);
  mirror.seed({ ...loaded.tables, images: imageRecords });
  const uninstall = mirror.install();
  const images = fillImages({ fs, root, db, images: loaded.images, beforePut: mirror.adoptImages, putFailed: mirror.disownImages });
  const removeArrivals = setImageArrivals(images);
  // The pass compares against the files as the reading just found them; a board
  // only repaired on reading keeps its file as stored until the user changes it.
  const converged = loaded.tables.boards.filter((board) => !loaded.repairedOnly.has(board.id));
  mirror.converge({ ...loaded.tables, boards: converged }, loaded.digests);
  const { tables, images: _images, digests: _digests, ...outcome } = loaded;
  const records = Object.values(tables).reduce((sum, list) => sum + list.length, 0) + loaded.images.length;
  const summary: LoadSummary = { ...outcome, records, images: loaded.images.length };

  /**
   * Fails once another window took the folder (the mirror is disabled then):
   * what this window knows of the folder may be stale, and nothing of it is
   * written any more, a recording's file or the manifest no more than a record.
   */
  const stillHeld = (): void => {
    if (mirror.queue.disabled()) throw new Error(LOST_FOLDER_MESSAGE);
  };

  /** The recording file's path relative to the root, or null when its case has no folder. */
  const mediaFile = (record: MediaRecord): string | null =>
    caseDirs.has(record.caseId) ? `${root}/${recordPaths('media', record, caseDirs)[1]}` : null;

  return {
    root,
    fs,
    mirror,
    loaded: summary,
    images,
    lease,
    get manifest() {
      return manifest;
    },
    missing: outside.missing,

    async writeMediaFile(record, blob, progress, signal) {
      stillHeld();
      await guard.check();
      if ((await mirror.caseDir(record.caseId)) === undefined) throw new Error(`Brak quovr ${record.caseId}`);
      stillHeld();
      await writeChunked(fs, mediaFile(record)!, blob, MEDIA_CHUNK_SIZE, progress, signal);
    },

    async removeMediaFile(record) {
      stillHeld();
      const path = mediaFile(record);
      if (path !== null) await removeIfPresent(fs, path);
    },

    mediaFilePath(record) {
      const path = mediaFile(record);
      return path === null ? null : displayPath(fs.resolve(path));
    },

    async hasMediaFile(record) {
      const path = mediaFile(record);
      if (path === null) return false;
      return fs.exists(path).catch(() => false);
    },

    async readMediaBytes(record) {
      const path = mediaFile(record);
      if (path === null) throw new Error(`Brak katalogu quovr ${record.caseId}`);
      return fs.readBytes(path);
    },

    async setCaseFolder(caseId, folder) {
      stillHeld();
      fs.route(caseId, folder);
      caseDirs.set(caseId, externalCaseDir(caseId));
      setManifestFolder(caseId, folder);
      await saveManifest();
    },

    async relinkCase(caseId, folder) {
      let record: unknown;
      try {
        record = JSON.parse(await plain.readText(`${folder.replace(/[/\\]+$/, '')}/${CASE_RECORD_FILE}`));
      } catch {
        return false;
      }
      if (typeof record !== 'object' || record === null || (record as { id?: unknown }).id !== caseId) return false;
      stillHeld();
      setManifestFolder(caseId, folder);
      await saveManifest();
      return true;
    },

    close() {
      images.stop();
      removeArrivals();
      lease.release();
      uninstall();
      mirror.queue.stop();
    },
  };
}
