// A batch of the mirror cut short at every one of its file operations, as a
// killed process would leave the folder: the next start must find every
// record it held before, each with its content from before or after the
// batch, and every image and recording with its bytes.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Board, BoardElement } from '../model/boardRecords';
import { dbDeleteCase } from '../model/caseDeletion';
import { newPhoto, newRecording } from '../model/elementFactories';
import { db } from '../model/localDatabase';
import type { Link, MapDocument } from '../model/registryRecords';
import type { FolderStatus } from '../model/storageBackendStore';
import { resetBasemapsForTests } from '../model/basemaps';
import { externalCaseDir } from './caseFolders';
import { fileBytes, OUTSIDE, putTables, ROOT, sampleFolder } from './folderFixtures';
import type { FolderTables } from './folderTables';
import { loadFolder, type FolderLoad } from './loadFolder';
import { MemoryFolderFs } from './memoryFolderFs';
import { openFolder, type OpenedFolder } from './openFolder';
import { FOLDER_TABLES, recordPaths, type FolderTable } from './recordPaths';
import { rootManifestText } from './rootManifest';
import { RoutingFs } from './routingFs';

const NOW = Date.UTC(2025, 5, 1, 12);
const CROSS_DEVICE = 'Nie udało się przenieść: niedozwolone łącze między urządzeniami';

interface Scenario {
  /** The folder the page opens. */
  disk: MemoryFolderFs;
  /** Whether the batch is the converge pass of the opening itself. */
  converge: boolean;
  change: () => Promise<unknown>;
  /** Rules set on the folder before the batch (a rename that cannot cross file systems). */
  prepare?: (disk: MemoryFolderFs) => void;
}

/** Files of a sample folder in which each case's board uses the recording and the photo of the other case. */
function baseDisk(edit: (tables: FolderTables) => void = () => {}): MemoryFolderFs {
  const { tables, caseDirs } = sampleFolder();
  const uses = (caseId: string, otherCase: string) => {
    const board = tables.boards.find((candidate) => candidate.caseId === caseId)!;
    const used: BoardElement[] = [
      { ...newRecording({ x: 0, y: 0 }, { title: 'Nagranie', mediaId: `md-${otherCase}`, kind: 'audio' }), id: `el-nagranie-${caseId}` },
      { ...newPhoto({ x: 0, y: 0 }, `img-${otherCase}`, 10, 8), id: `el-zdjecie-${caseId}` },
    ];
    tables.boards[tables.boards.indexOf(board)] = { ...board, elements: used };
  };
  uses('c-zewn', 'c-wewn');
  uses('c-wewn', 'c-zewn');
  edit(tables);
  const disk = new MemoryFolderFs(ROOT, OUTSIDE);
  const routing = new RoutingFs(disk, ROOT);
  routing.route('c-zewn', OUTSIDE);
  putTables(disk, tables, caseDirs, routing);
  disk.putText(`${ROOT}/quovrant.json`, rootManifestText({ format: 1, app: 'Quovrant', caseFolders: new Map([['c-zewn', OUTSIDE]]) }));
  return disk;
}

/** Markers and an area on the inside case's map, one named by a link: legacy records the opening converts. */
function withMarkers(tables: FolderTables): void {
  const map = tables.maps.find((candidate) => candidate.caseId === 'c-wewn')!;
  const shapes: MapDocument['shapes'] = [
    { id: 'mk1', kind: 'marker', color: '#ff0000', point: { x: 100, y: 200 }, label: 'Kryjówka', icon: 'house', size: 1 },
    { id: 'mk2', kind: 'marker', color: '#ff0000', point: { x: -300, y: 50 }, label: 'Parking', icon: 'car', size: 1 },
    { id: 'ar1', kind: 'area', color: '#00ff00', points: [{ x: 0, y: 0 }, { x: 40, y: 0 }, { x: 40, y: 40 }], opacity: 0.3, note: 'Teren budowy' },
  ];
  tables.maps[tables.maps.indexOf(map)] = { ...map, shapes, placeIds: undefined } as MapDocument;
  const link: Link = {
    id: 'l-znacznik',
    caseId: 'c-wewn',
    a: { type: 'mapShape', docId: map.id, itemId: 'mk1' },
    b: { type: 'boardElement', docId: 'b-c-wewn', itemId: 'x' },
    note: '',
    createdAt: 1,
  };
  tables.links.push(link);
}

const scenarios: Record<string, () => Scenario> = {
  'the converge pass after the conversions': () => ({ disk: baseDisk(withMarkers), converge: true, change: async () => undefined }),
  'a board moved between cases': () => ({
    disk: baseDisk(),
    converge: false,
    change: async () => {
      const board = (await db.boards.get('b-c-wewn')) as Board;
      await db.boards.put({ ...board, caseId: 'c-zewn', name: 'Przeniesiona', updatedAt: NOW });
    },
  }),
  'a case deletion that moves a recording and a photo to another case': () => ({
    disk: baseDisk(),
    converge: false,
    change: () => dbDeleteCase('c-wewn'),
  }),
  'the same deletion when the recording cannot be renamed across file systems': () => ({
    disk: baseDisk(),
    converge: false,
    change: () => dbDeleteCase('c-wewn'),
    prepare: (disk) => disk.fail('rename', { path: /\/nagrania\/md-c-wewn\.mp3$/, error: CROSS_DEVICE }),
  }),
  'a deletion of the outside case with its files, its recording copied across file systems into the other case': () => ({
    disk: baseDisk(),
    converge: false,
    change: () => dbDeleteCase('c-zewn'),
    prepare: (disk) => disk.fail('rename', { path: /\/nagrania\/md-c-zewn\.mp3$/, error: CROSS_DEVICE }),
  }),
};

/** Polls without a clock of its own until the condition holds; fails after 30 s. */
async function until(condition: () => boolean, what: string): Promise<void> {
  const deadline = performance.now() + 30_000;
  while (!condition()) {
    if (performance.now() > deadline) throw new Error(`Nie doczekano się: ${what}`);
    await new Promise((done) => setImmediate(done));
  }
}

interface Run {
  /** The folder after the batch (the disk as the next start finds it). */
  after: MemoryFolderFs;
  operations: number;
}

/** Opens a copy of the scenario's folder, runs its batch, cut at the k-th operation when given. */
async function runBatch(make: () => Scenario, crashAt: number | null): Promise<Run> {
  const scenario = make();
  const disk = scenario.disk;
  const statuses: FolderStatus[] = [];
  let opened: OpenedFolder | null = null;
  const arm = () => {
    scenario.prepare?.(disk);
    if (crashAt === null) disk.mark();
    else disk.crashAt(crashAt);
  };
  try {
    opened = await openFolder({
      fs: disk,
      root: ROOT,
      db,
      grant: async (path) => path,
      timings: { idleMs: 0, maxWaitMs: 0, retryMs: 0 },
      onStatus: (status) => statuses.push(status),
      deleteExternalFiles: async () => true,
    });
    const queue = opened.mirror.queue;
    if (scenario.converge) {
      // The pass's batch starts on a timer: the folder dies before it begins.
      arm();
    } else {
      expect(await queue.drain()).toBe(true);
      arm();
      statuses.length = 0;
      await scenario.change();
    }
    await until(() => statuses.some((status) => status !== 'busy') && queue.status() !== 'busy', 'the end of the batch');
  } finally {
    opened?.close();
  }
  return { after: disk.clone(), operations: disk.operationsSinceMark() };
}

/** The next start's reading of a folder, with what it read. */
async function restart(disk: MemoryFolderFs): Promise<FolderLoad> {
  const routing = new RoutingFs(disk, ROOT);
  routing.route('c-zewn', OUTSIDE);
  const loaded = await loadFolder(routing, ROOT, { extraCaseDirs: [externalCaseDir('c-zewn')] });
  const readTmp = disk.calls.filter((call) => (call.op === 'readText' || call.op === 'readBytes') && call.path.endsWith('.tmp'));
  expect(readTmp, 'temporary files read').toEqual([]);
  return loaded;
}

type ById = Map<string, unknown>;
const keyOf = (record: object) => ('id' in record ? (record as { id: string }).id : (record as { key: string }).key);
const byId = (records: readonly object[]): ById => new Map(records.map((record) => [keyOf(record), record]));
const withoutBlob = (record: unknown) => {
  const { blob: _blob, ...rest } = record as { blob?: Blob };
  return rest;
};

/** Every image carries the bytes of its file; every recording finds its file, whole. */
async function filesFound(loaded: FolderLoad, disk: MemoryFolderFs, label: string): Promise<void> {
  const routing = new RoutingFs(disk, ROOT);
  routing.route('c-zewn', OUTSIDE);
  for (const image of loaded.tables.images) {
    expect(new Uint8Array(await image.blob.arrayBuffer()), `${label}: image ${image.id}`).toEqual(fileBytes(image.id));
  }
  for (const media of loaded.tables.media) {
    const file = routing.resolve(`${ROOT}/${recordPaths('media', media, loaded.caseDirs)[1]}`);
    expect(disk.files.get(file), `${label}: recording file of ${media.id}`).toEqual(fileBytes(media.id));
  }
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(NOW);
  resetBasemapsForTests(null);
  vi.stubGlobal('fetch', async () => new Response('', { status: 404 }));
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('a mirror batch cut short at every file operation', () => {
  it.each(Object.keys(scenarios))('%s loses nothing', async (name) => {
    const make = scenarios[name];
    const before = await restart(make().disk);
    const reference = await runBatch(make, null);
    const after = await restart(reference.after);
    await filesFound(after, reference.after, 'after the batch');
    expect(reference.operations).toBeGreaterThan(3);

    for (let k = 1; k <= reference.operations; k += 1) {
      const cut = await runBatch(make, k);
      const got = await restart(cut.after);
      const label = `${name}, cut at operation ${k} of ${reference.operations}`;
      await filesFound(got, cut.after, label);
      // A pass cut after a place was written but before its map may make the
      // marker a second time under a new id: those three tables are checked
      // for what the user needs, every marker back as a place.
      const relaxed: readonly FolderTable[] = make().converge ? ['maps', 'places', 'links'] : [];
      for (const table of FOLDER_TABLES) {
        if (relaxed.includes(table)) continue;
        const was = byId(before.tables[table]);
        const will = byId(after.tables[table]);
        const has = byId(got.tables[table]);
        for (const [id, record] of has) {
          const shown = withoutBlob(record);
          const allowed = [was.get(id), will.get(id)].filter((candidate) => candidate !== undefined).map(withoutBlob);
          expect(allowed, `${label}: ${table} ${id} is one of the two states`).toContainEqual(shown);
        }
        for (const id of was.keys()) {
          if (will.has(id)) expect(has.has(id), `${label}: ${table} ${id} kept`).toBe(true);
        }
      }
      if (make().converge) markersComeBack(before, got, label);
    }
  }, 300000);
});

/**
 * Every marker and area of the folder is a place again, whichever files the
 * pass managed to write; the map lists only places that exist, and the link
 * that named a marker names its place.
 */
function markersComeBack(before: FolderLoad, got: FolderLoad, label: string): void {
  const places = new Map(got.tables.places.map((place) => [place.id, place]));
  for (const expected of before.tables.places) {
    const found = got.tables.places.some(
      (place) => place.name === expected.name && JSON.stringify(place.location) === JSON.stringify(expected.location),
    );
    expect(found, `${label}: the place ${expected.name}`).toBe(true);
  }
  for (const map of got.tables.maps) {
    expect(map.shapes.filter((shape) => shape.kind === 'marker' || shape.kind === 'area'), `${label}: ${map.id}`).toEqual([]);
    for (const id of map.placeIds ?? []) expect(places.has(id), `${label}: ${map.id} lists ${id}`).toBe(true);
  }
  const link = got.tables.links.find((candidate) => candidate.id === 'l-znacznik')!;
  const named = places.get(link.a.itemId.replace(/^place:/, ''));
  expect(named?.name, `${label}: the link names the place`).toBe('Kryjówka');
  for (const table of ['maps', 'links'] as const) {
    expect(got.tables[table].map((record) => record.id).sort(), `${label}: ${table}`).toEqual(before.tables[table].map((record) => record.id).sort());
  }
}
