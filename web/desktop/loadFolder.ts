// Reads the whole storage folder: every case folder, the registry and the
// settings, each record file validated by its schema and checked against the
// folder it lies in; damaged files go to the quarantine folder. Then the
// record model's conversions of older records run over the result.
import type { z } from 'zod';
import type { Board, Case } from '../model/boardRecords';
import { repairEnteringBoards } from '../model/boardEntry';
import type { ImageRecord, MediaRecord, SettingsRecord } from '../model/registryRecords';
import { mediaExt } from '../media/mediaTypes';
import {
  boardSchema,
  caseSchema,
  eventSchema,
  folderImageSchema,
  folderMediaSchema,
  linkSchema,
  mapSchema,
  personSchema,
  placeSchema,
  settingsRecordSchema,
  timelineSchema,
} from '../exchange/recordSchemas';
import { CASE_RECORD_FILE, CASES_DIR, checkCasePath, settingsFileName, type CaseDirs } from './caseFolders';
import { errorText } from './errorText';
import { escapeId } from './escapeId';
import type { FolderFs } from './folderFs';
import { byName, FolderReader } from './folderReader';
import { ReadAhead, type PlannedRead } from './readAhead';
import { TMP_SUFFIX } from './atomicWrite';
import { convertLoadedTables } from './folderConversions';
import { emptyFolderTables, type FolderTables } from './folderTables';
import type { FolderImage } from './imageFill';
import { REGISTRY_DIR, SETTINGS_DIR, type FolderRecords, type FolderTable } from './recordPaths';

export interface FolderLoad {
  /** Every record read but the images, which are in `images`. */
  tables: FolderTables;
  /** The images whose record files were accepted, in reading order, their bytes left for later (fillImages). */
  images: FolderImage[];
  /** Relative paths of the files judged damaged (each moved to the quarantine folder, or tried). */
  broken: string[];
  /** One text per folder or file that could not be read. */
  warnings: string[];
  /** Each loaded case's id → the relative folder its case file was read from. */
  caseDirs: CaseDirs;
  /** The fingerprint of each record file a loaded record came from, by relative path (textDigest). */
  digests: ReadonlyMap<string, string>;
  /**
   * Boards repaired on reading and left as they were by the conversions: their
   * files stay as stored until the user's next change of the board.
   */
  repairedOnly: ReadonlySet<string>;
}

/** The steps of opening the folder whose durations can be heard. */
export type OpenPhase = 'reading' | 'conversions' | 'refill';

export interface LoadFolderOptions {
  /** The virtual folders of the routed outside case folders, read after those in "quovra". */
  extraCaseDirs?: readonly string[];
  /** Hears how long each step took, in milliseconds. */
  onPhase?: (phase: OpenPhase, ms: number) => void;
}

const JSON_SUFFIX = '.json';

/** Record folders of a case, in reading order. */
const CASE_RECORD_FOLDERS = [
  ['boards', 'tablice', boardSchema],
  ['maps', 'mapy', mapSchema],
  ['timelines', 'osie', timelineSchema],
  ['events', 'wydarzenia', eventSchema],
  ['links', 'powiazania', linkSchema],
] as const;

interface MediaCandidate {
  record: MediaRecord;
  relative: string;
  /** Whether its recording file is listed beside it. */
  hasFile: boolean;
}

type Owned = { id: string; caseId?: string | null };
/** Tables whose records carry an id. */
type IdTable = Exclude<FolderTable, 'settings'>;

/** The name without its last dot-extension. */
function stemOf(name: string): string {
  const dot = name.lastIndexOf('.');
  return dot < 0 ? name : name.slice(0, dot);
}

class Loader {
  readonly reader: FolderReader;
  readonly tables = emptyFolderTables();
  readonly images: FolderImage[] = [];
  readonly caseDirs: CaseDirs = new Map();
  /** Ids accepted so far, per table: the first file in reading order wins. */
  private readonly accepted = new Map<FolderTable, Set<string>>();
  private readonly media: MediaCandidate[] = [];
  /** Boards the entry point repaired, as it gave them. */
  readonly repairedBoards = new Set<Board>();

  constructor(readonly fs: FolderFs, root: string) {
    this.reader = new FolderReader(fs, root);
  }

  private taken(table: FolderTable): Set<string> {
    let ids = this.accepted.get(table);
    if (!ids) {
      ids = new Set();
      this.accepted.set(table, ids);
    }
    return ids;
  }

  /** The acceptance of a record file: its name, its case (null for registry images; none to check), its id unused. */
  private accepts(table: FolderTable, stem: string, owner: string | null | undefined) {
    return (record: Owned) =>
      escapeId(record.id) === stem &&
      (owner === undefined || record.caseId === owner) &&
      !this.taken(table).has(record.id);
  }

  private add<T extends IdTable>(table: T, record: FolderRecords[T]): void {
    this.taken(table).add(record.id);
    let accepted = record;
    if (table === 'boards') {
      // An accepted board file enters the page through the board entry point.
      const [board] = repairEnteringBoards([record as FolderRecords['boards']], 'folder quovr');
      if (board !== record) this.repairedBoards.add(board);
      accepted = board as FolderRecords[T];
    }
    (this.tables[table] as FolderRecords[T][]).push(accepted);
  }

  async caseFolders(extra: readonly string[]): Promise<string[]> {
    const folders: string[] = [];
    for (const entry of await this.reader.list(CASES_DIR)) {
      if (!entry.dir) continue;
      const folder = `${CASES_DIR}/${entry.name}`;
      try {
        // A folder the mirror could never write back is not read at all.
        folders.push(checkCasePath(folder));
      } catch (failure) {
        this.reader.warnings.push(errorText(failure));
      }
    }
    return [...folders, ...extra];
  }

  /**
   * Lists every folder the reading will go through and starts reading the
   * files it will want, in the order it will want them, many at a time. The
   * reading itself then goes file by file as before.
   */
  async readAhead(caseFolders: readonly string[]): Promise<void> {
    // The folders after the case folders, in the order they are read.
    const laterFolders = [`${REGISTRY_DIR}/osoby`, `${REGISTRY_DIR}/miejsca`, `${REGISTRY_DIR}/zdjecia`, SETTINGS_DIR];
    const recordFolders = [
      ...caseFolders.flatMap((folder) => [
        ...CASE_RECORD_FOLDERS.map(([, name]) => `${folder}/${name}`),
        `${folder}/zdjecia`,
        `${folder}/nagrania`,
      ]),
      ...laterFolders,
    ];
    await this.reader.listAhead(recordFolders);
    const plan: PlannedRead[] = [];
    const text = (relative: string) => plan.push({ path: this.reader.path(relative), kind: 'text' });
    const records = (folder: string) => {
      for (const entry of this.reader.peek(folder)) if (!entry.dir && entry.name.endsWith(JSON_SUFFIX)) text(`${folder}/${entry.name}`);
    };
    for (const folder of caseFolders) {
      text(`${folder}/${CASE_RECORD_FILE}`);
      for (const [, name] of CASE_RECORD_FOLDERS) records(`${folder}/${name}`);
      records(`${folder}/zdjecia`);
      records(`${folder}/nagrania`);
    }
    for (const folder of laterFolders) records(folder);
    this.reader.ahead = new ReadAhead(this.fs, plan);
  }

  async readCase(folder: string): Promise<void> {
    const record = await this.reader.readRecord(
      `${folder}/${CASE_RECORD_FILE}`,
      caseSchema as z.ZodType<Case>,
      (candidate) => !this.caseDirs.has(candidate.id),
    );
    if (record === null) return;
    this.tables.cases.push(record);
    this.caseDirs.set(record.id, folder);
    for (const [table, name, schema] of CASE_RECORD_FOLDERS) {
      await this.readRecordFolder(table, `${folder}/${name}`, schema as z.ZodType<FolderRecords[typeof table]>, record.id);
    }
    await this.readImageFolder(`${folder}/zdjecia`, record.id);
    await this.readRecordings(`${folder}/nagrania`, record.id);
  }

  async readRecordFolder<T extends IdTable>(
    table: T,
    folder: string,
    schema: z.ZodType<FolderRecords[T]>,
    owner?: string,
  ): Promise<void> {
    for (const entry of await this.reader.list(folder)) {
      if (entry.dir || !entry.name.endsWith(JSON_SUFFIX)) continue;
      const stem = entry.name.slice(0, -JSON_SUFFIX.length);
      const record = await this.reader.readRecord(`${folder}/${entry.name}`, schema, this.accepts(table, stem, owner));
      if (record !== null) this.add(table, record);
    }
  }

  async readImageFolder(folder: string, caseId: string | null): Promise<void> {
    const entries = await this.reader.list(folder);
    const imageFiles = new Map<string, string>();
    for (const entry of entries) {
      if (!entry.dir && !entry.name.endsWith(JSON_SUFFIX)) imageFiles.set(stemOf(entry.name), entry.name);
    }
    for (const entry of entries) {
      if (entry.dir || !entry.name.endsWith(JSON_SUFFIX)) continue;
      const stem = entry.name.slice(0, -JSON_SUFFIX.length);
      const relative = `${folder}/${entry.name}`;
      const imageFile = imageFiles.get(stem);
      const record = await this.reader.readRecord(
        relative,
        folderImageSchema as unknown as z.ZodType<ImageRecord>,
        this.accepts('images', stem, caseId),
      );
      if (record === null) {
        // The image of a record that was moved aside goes with it; that of an unreadable one stays.
        if (imageFile !== undefined && !(await this.fs.exists(this.reader.path(relative)))) {
          await this.reader.quarantine(`${folder}/${imageFile}`);
        }
        continue;
      }
      if (imageFile === undefined) {
        await this.reader.quarantine(relative);
        continue;
      }
      this.taken('images').add(record.id);
      this.images.push({ record, file: `${folder}/${imageFile}` });
    }
  }

  async readRecordings(folder: string, caseId: string): Promise<void> {
    const listed = (await this.reader.listAll(folder)) ?? [];
    const names = new Set<string>();
    for (const entry of listed) {
      if (entry.dir) continue;
      // Leftovers of recording writes that were cut short.
      if (entry.name.endsWith(TMP_SUFFIX)) await this.fs.remove(this.reader.path(`${folder}/${entry.name}`)).catch(() => undefined);
      else names.add(entry.name);
    }
    const entries = listed.filter((entry) => !entry.dir && names.has(entry.name) && entry.name.endsWith(JSON_SUFFIX));
    entries.sort(byName);
    for (const entry of entries) {
      const stem = entry.name.slice(0, -JSON_SUFFIX.length);
      const relative = `${folder}/${entry.name}`;
      // Repeated ids are settled once every case folder is read.
      const record = await this.reader.readRecord(
        relative,
        folderMediaSchema as unknown as z.ZodType<MediaRecord>,
        (candidate) => escapeId(candidate.id) === stem && candidate.caseId === caseId,
      );
      if (record !== null) this.media.push({ record, relative, hasFile: names.has(`${stem}.${mediaExt(record.mime)}`) });
    }
  }

  /**
   * Of record files of one recording, the first whose recording file lies
   * beside it wins, else the first: a move cut short leaves the record in
   * both folders and the recording file in one of them.
   */
  async settleRecordings(): Promise<void> {
    const byId = new Map<string, MediaCandidate[]>();
    for (const candidate of this.media) {
      const group = byId.get(candidate.record.id);
      if (group) group.push(candidate);
      else byId.set(candidate.record.id, [candidate]);
    }
    for (const group of byId.values()) {
      const winner = group.find((candidate) => candidate.hasFile) ?? group[0];
      this.add('media', winner.record);
      for (const candidate of group) if (candidate !== winner) await this.reader.quarantine(candidate.relative);
    }
  }

  async readRegistry(): Promise<void> {
    await this.readRecordFolder('persons', `${REGISTRY_DIR}/osoby`, personSchema as z.ZodType<FolderRecords['persons']>);
    await this.readRecordFolder('places', `${REGISTRY_DIR}/miejsca`, placeSchema as z.ZodType<FolderRecords['places']>);
    await this.readImageFolder(`${REGISTRY_DIR}/zdjecia`, null);
  }

  /**
   * Every settings file; of two files of one key (a cloud drive's conflict
   * copy) the one named after the key wins, else the last read. None is
   * moved aside for its key.
   */
  async readSettings(): Promise<void> {
    const byKey = new Map<string, { record: SettingsRecord; ownFile: boolean }>();
    for (const entry of await this.reader.list(SETTINGS_DIR)) {
      if (entry.dir || !entry.name.endsWith(JSON_SUFFIX)) continue;
      const read = await this.reader.readRecord(`${SETTINGS_DIR}/${entry.name}`, settingsRecordSchema);
      if (read === null) continue;
      const ownFile = entry.name === settingsFileName(read.key);
      if (byKey.get(read.key)?.ownFile && !ownFile) continue;
      byKey.set(read.key, { record: { key: read.key, value: read.value }, ownFile });
    }
    this.tables.settings = [...byKey.values()].map(({ record }) => record);
  }
}

export async function loadFolder(fs: FolderFs, root: string, options: LoadFolderOptions = {}): Promise<FolderLoad> {
  const started = performance.now();
  const loader = new Loader(fs, root);
  const caseFolders = await loader.caseFolders(options.extraCaseDirs ?? []);
  try {
    await loader.readAhead(caseFolders);
    for (const folder of caseFolders) await loader.readCase(folder);
    await loader.settleRecordings();
    await loader.readRegistry();
    await loader.readSettings();
  } finally {
    loader.reader.ahead?.close();
  }
  const read = performance.now();
  options.onPhase?.('reading', read - started);
  const tables = convertLoadedTables(loader.tables);
  options.onPhase?.('conversions', performance.now() - read);
  // A conversion gives a changed board as a new record, which is written anyway.
  const repairedOnly = new Set(tables.boards.filter((board) => loader.repairedBoards.has(board)).map((board) => board.id));
  return {
    tables,
    images: loader.images,
    broken: loader.reader.broken,
    warnings: loader.reader.warnings,
    caseDirs: loader.caseDirs,
    digests: loader.reader.digests,
    repairedOnly,
  };
}
