import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { outsideProgram } from '../../e2e/support/programs.mjs';
import { installActivityLog } from '../model/activityRecording';
import type { Board } from '../model/boardRecords';
import { db } from '../model/localDatabase';
import { newCaseEvent, newPlace, newTimelineItem } from '../model/recordFactories';
import { SETTINGS_KEYS, type BtsStation, type MapDocument } from '../model/registryRecords';
import { abandonImports } from '../model/runningImports';
import { workspaceStore } from '../model/workspaceStore';
import { WAIT } from '../testDeadline';
import { btsStore } from '../maps/btsStore';
import { mapsStore } from '../maps/mapsStore';
import { caseEventsStore } from '../registry/caseEventsStore';
import { personsStore } from '../registry/personsStore';
import { caseWith, clearDatabase, KIB_LIMITS } from './archiveExportFixtures';
import type { JsonObject } from './archiveFixtures';
import { exportBoardArchive, exportCasesArchive } from './archiveGatherers';
import { importAndReport } from './importAndReport';
import { importArchive } from './importArchive';
import { ImportError } from './importError';
import { manifestContents, SEED, seedCase, tableRecords, tablesText } from './importFixtures';
import { readArchive } from './readArchive';

const count = async () => Object.fromEntries(await Promise.all(db.tables.map(async (table) => [table.name, await table.count()])));
const toasts = () => workspaceStore.getState().toasts.map(({ kind, text }) => `${kind}: ${text}`);

beforeEach(async () => {
  // The activity log's own delayed save would change the settings table between snapshots.
  installActivityLog(null);
  // An import schedules saves of the cases and boards it brought: they land
  // now, before the clearing, not in the middle of the next test.
  await workspaceStore.getState().flushSaves();
  await clearDatabase();
  workspaceStore.setState({ cases: [], boards: {}, toasts: [] });
  personsStore.setState({ persons: {} });
  mapsStore.setState({ maps: {} });
  caseEventsStore.setState({ events: {} });
  btsStore.setState({ stations: [] });
});

afterEach(() => {
  vi.restoreAllMocks();
});

async function failure(promise: Promise<unknown>): Promise<string> {
  const error = await promise.then(
    () => null,
    (caught: unknown) => caught,
  );
  expect(error).toBeInstanceOf(ImportError);
  return (error as Error).message;
}

describe('a full backup imported into the database it came from', () => {
  it('adds every case record again under new ids, pointing at the unchanged persons, places and stations', async () => {
    await seedCase();
    const before = await count();
    const archive = await exportCasesArchive('all', {}, KIB_LIMITS);
    const result = await importArchive(archive.blob, { kind: 'new' });
    const after = await count();

    for (const table of ['cases', 'boards', 'maps', 'timelines', 'events', 'links', 'media']) {
      expect(after[table], table).toBe(before[table] * 2);
    }
    expect(after.persons).toBe(before.persons);
    expect(after.places).toBe(before.places);
    // The person's photo goes with the unchanged person; every other image comes again.
    expect(after.images).toBe(before.images * 2 - 1);
    const stations = (await db.settings.get(SETTINGS_KEYS.bts))?.value as BtsStation[];
    expect(stations.map((station) => station.id)).toEqual([SEED.station]);

    expect(result.caseIds).toHaveLength(1);
    expect(result.caseIds[0]).not.toBe(SEED.caseId);
    const boards = await db.boards.where('caseId').equals(result.caseIds[0]).toArray();
    expect(boards.map((board) => board.id).sort()).toEqual([...result.boardIds].sort());
    const top = boards.find((board) => board.parentBoardId === null) as Board;
    expect(top.id).not.toBe(SEED.topBoard);
    const kinds = Object.fromEntries(top.elements.map((element) => [element.kind, element]));
    expect(kinds.person).toMatchObject({ personId: SEED.person });
    expect(kinds.placeCard).toMatchObject({ placeId: SEED.place });
    expect(kinds.note).toMatchObject({ mentions: [SEED.person], places: [SEED.place] });
    const map = (await db.maps.where('caseId').equals(result.caseIds[0]).first()) as MapDocument;
    expect(map.id).not.toBe('M');
    expect(map.bts).toEqual({ visible: [SEED.station], colors: { [SEED.station]: '#ff0000' } });
    expect(kinds.mapWindow).toMatchObject({ mapId: map.id });

    // The stores hold what was written.
    expect(workspaceStore.getState().cases.map((record) => record.id)).toEqual(result.caseIds);
    expect(Object.keys(mapsStore.getState().maps)).toEqual([map.id]);
    expect(Object.keys(personsStore.getState().persons)).toEqual([]);
  });
});

describe('a board archive into an existing case', () => {
  it('puts its top board at the top level, moves its images into the case and adds no case', async () => {
    await seedCase();
    await db.cases.put(caseWith('TARGET', 'Cel'));
    const archive = await exportBoardArchive(SEED.subBoard, KIB_LIMITS);
    const result = await importArchive(archive.blob, { kind: 'existing', caseId: 'TARGET' });

    expect(await db.cases.count()).toBe(2);
    expect(result.caseIds).toEqual(['TARGET']);
    const [board] = await db.boards.where('caseId').equals('TARGET').toArray();
    expect(board.parentBoardId).toBeNull();
    expect(result.boardIds).toEqual([board.id]);
    const photo = board.elements.find((element) => element.kind === 'photo');
    const copy = await db.images.get(photo?.kind === 'photo' ? photo.imageId : '');
    expect(copy?.caseId).toBe('TARGET');
    expect(copy?.id).not.toBe('i-sub');
  });
});

describe('stations', () => {
  it('leaves out a station identical to a stored one, and the archive maps show the stored one', async () => {
    const stored: BtsStation = { id: 'stored', name: 'BTS', center: { x: 0, y: 0 }, radius: 400, color: '#4aa3ff' };
    await db.settings.put({ key: SETTINGS_KEYS.bts, value: [stored] });
    await importArchive(manifestContents(), { kind: 'new' });

    expect((await db.settings.get(SETTINGS_KEYS.bts))?.value).toEqual([stored]);
    const map = (await db.maps.get('m1')) as MapDocument;
    expect(map.bts).toEqual({ visible: ['stored'], colors: { stored: '#AABBCC' } });
  });

  it('appends a new station to the stored list and to the store', async () => {
    const stored: BtsStation = { id: 's1', name: 'Inna', center: { x: 9, y: 9 }, radius: 400, color: '#4aa3ff' };
    await db.settings.put({ key: SETTINGS_KEYS.bts, value: [stored] });
    btsStore.setState({ stations: [stored] });
    await importArchive(manifestContents(), { kind: 'new' });

    const stations = (await db.settings.get(SETTINGS_KEYS.bts))?.value as BtsStation[];
    expect(stations).toHaveLength(2);
    expect(stations[0]).toEqual(stored);
    expect(stations[1].id).not.toBe('s1');
    expect(btsStore.getState().stations).toEqual(stations);
    expect(((await db.maps.get('m1')) as MapDocument).bts?.visible).toEqual([stations[1].id]);
  });
});

describe('limits', () => {
  it('4990 stored places and 11 new ones fail with the places message and leave every table as it was', async () => {
    await db.places.bulkPut(Array.from({ length: 4990 }, (_, index) => ({ ...newPlace({ name: `M${index}` }), id: `stored-${index}` })));
    const places = Array.from({ length: 11 }, (_, index) => ({ ...newPlace({ name: `N${index}` }), id: `new-${index}` }));
    const before = await tablesText();
    const contents = manifestContents((manifest) => {
      const data = manifest.data as JsonObject;
      return { ...manifest, data: { ...data, places: [...(data.places as JsonObject[]), ...(places as unknown as JsonObject[])] } };
    });
    expect(await failure(importArchive(contents, { kind: 'new' }))).toBe('Za dużo miejsc (limit 5000).');
    expect(await tablesText()).toEqual(before);
  });

  it.each([
    ['without an event', {}],
    // The item's link to an event outside the archive is cut, so it becomes an event too.
    ['whose event is not in the archive', { sourceEventId: 'elsewhere' }],
  ])('4990 events of the target case and 11 timeline items %s fail with the events message', async (_name, link) => {
    await db.cases.put(caseWith('TARGET'));
    await db.events.bulkPut(Array.from({ length: 4990 }, (_, index) => ({ ...newCaseEvent('TARGET'), id: `ev-${index}` })));
    const items = Array.from({ length: 11 }, (_, index) => ({ ...newTimelineItem(index, 'Ogólne'), id: `item-${index}`, ...link }));
    const before = await tablesText();
    const contents = manifestContents((manifest) => {
      const data = manifest.data as JsonObject;
      const [timeline] = data.timelines as JsonObject[];
      return {
        ...manifest,
        scope: 'board',
        data: { ...data, events: [], timelines: [{ ...timeline, events: items as unknown as JsonObject[] }] },
      };
    });
    expect(await failure(importArchive(contents, { kind: 'existing', caseId: 'TARGET' }))).toBe(
      'Za dużo wydarzeń w quovrach (limit 5000).',
    );
    expect(await tablesText()).toEqual(before);
  });
});

describe('archives from before case events', () => {
  const withTimes = (manifest: JsonObject): JsonObject => {
    const data = manifest.data as JsonObject;
    const [board] = data.boards as JsonObject[];
    const elements = (board.elements as JsonObject[]).map((element) => (element.kind === 'note' ? { ...element, times: [5000] } : element));
    return { ...manifest, data: { ...data, boards: [{ ...board, elements }] } };
  };

  it.each([
    ['without an events list gets an event for each dated tag', true],
    ['with an events list, even empty, gets none', false],
  ])('an archive %s', async (_name, preEvents) => {
    const contents = manifestContents((manifest) => {
      const tagged = withTimes(manifest);
      const data: JsonObject = { ...(tagged.data as JsonObject), events: [] };
      const timelines = (data.timelines as JsonObject[]).map((timeline) => ({ ...timeline, events: [] }));
      if (preEvents) delete (data as Partial<JsonObject>).events;
      return { ...tagged, data: { ...data, timelines } };
    });
    await importArchive(contents, { kind: 'new' });
    const events = await db.events.toArray();
    expect(events.map(({ start, placeId, personIds }) => ({ start, placeId, personIds }))).toEqual(
      preEvents ? [{ start: 5000, placeId: 'pl1', personIds: ['p1'] }] : [],
    );
    const note = (await db.boards.get('b1'))?.elements.find((element) => element.kind === 'note');
    expect(note).not.toHaveProperty('times');
  });
});

describe('recordings', () => {
  it('a recording without its file is stored as a record and the import still reports success alone', async () => {
    const contents = manifestContents((manifest) => {
      const data = manifest.data as JsonObject;
      const [media] = data.media as JsonObject[];
      const { file: _file, ...withoutFile } = media;
      return { ...manifest, data: { ...data, media: [withoutFile] } };
    });
    await importAndReport(contents, { kind: 'new' });
    expect(toasts()).toEqual(['info: Zaimportowano.']);
    const stored = await db.media.get('md1');
    expect(stored?.name).toBe('a.mp3');
    expect(stored?.blob).toBeUndefined();
    expect(stored).not.toHaveProperty('file');
  });

  it('a recording that cannot be stored is named, and kept as a record alone', async () => {
    const put = db.media.put.bind(db.media);
    vi.spyOn(db.media, 'put').mockImplementation((record, key) =>
      record.blob !== undefined ? Promise.reject(new Error('dysk pełny')) as never : put(record, key),
    );
    await importAndReport(manifestContents(), { kind: 'new' });
    expect(toasts()).toEqual([
      'info: Zaimportowano.',
      'error: Nie udało się zapisać nagrań: a.mp3. Karty pokażą „Brak pliku nagrania”.',
    ]);
    const stored = await db.media.get('md1');
    expect(stored?.blob).toBeUndefined();
    expect(await db.cases.count()).toBe(1);
  });
});

describe('given up while the recordings are stored', () => {
  /** The archive with a second recording beside its first. */
  const twoRecordings = (scope?: string) =>
    manifestContents((manifest) => {
      const data = manifest.data as JsonObject;
      const [media] = data.media as JsonObject[];
      return { ...manifest, ...(scope ? { scope } : {}), data: { ...data, media: [media, { ...media, id: 'md2', name: 'b.mp3' }] } };
    });

  it.each([
    ['into new cases', () => twoRecordings(), { kind: 'new' } as const],
    ['into an existing case', () => twoRecordings('board'), { kind: 'existing', caseId: 'TARGET' } as const],
  ])('%s, leaves no trace of what it brought, and says nothing', async (_name, contents, target) => {
    if (target.kind === 'existing') await db.cases.put(caseWith('TARGET'));
    const before = await tablesText();
    const giveUp = new AbortController();
    const put = db.media.put.bind(db.media);
    // The window closes as the first recording is stored: that one goes in whole, the second not.
    vi.spyOn(db.media, 'put').mockImplementation((record, key) => {
      giveUp.abort(new DOMException('porzucony', 'AbortError'));
      return put(record, key);
    });
    await expect(importArchive(contents(), target, giveUp.signal)).rejects.toMatchObject({ name: 'AbortError' });
    expect(await tablesText()).toEqual(before);
    expect(workspaceStore.getState().cases).toEqual([]);
  });

  it('reported, shows no toast', async () => {
    vi.spyOn(db.media, 'put').mockImplementation(() => {
      abandonImports(WAIT.timeout).catch(() => undefined);
      return Promise.resolve('md1') as never;
    });
    await importAndReport(twoRecordings(), { kind: 'new' });
    expect(toasts()).toEqual([]);
    expect(await db.cases.count()).toBe(0);
  });
});

describe('failures', () => {
  it('a board archive into new cases without its case is damaged', async () => {
    const contents = manifestContents((manifest) => ({ ...manifest, scope: 'board', data: { ...(manifest.data as JsonObject), cases: [] } }));
    const before = await tablesText();
    expect(await failure(importArchive(contents, { kind: 'new' }))).toBe('Plik jest uszkodzony lub niekompletny.');
    expect(await tablesText()).toEqual(before);
  });

  it('a target case deleted before the import fails with its message and writes nothing', async () => {
    const before = await tablesText();
    const contents = manifestContents((manifest) => ({ ...manifest, scope: 'board' }));
    expect(await failure(importArchive(contents, { kind: 'existing', caseId: 'gone' }))).toBe('Nie znaleziono wybranych quovr.');
    expect(await tablesText()).toEqual(before);
  });

  it('a failure in the last write of the transaction leaves every table as it was', async () => {
    await seedCase();
    const archive = await exportCasesArchive('all', {}, KIB_LIMITS);
    const before = await tablesText();
    vi.spyOn(db.images, 'bulkPut').mockImplementation(() => Promise.reject(new Error('zapis przerwany')) as never);
    await importAndReport(await readArchive(archive.blob), { kind: 'new' });
    expect(toasts()).toEqual(['error: Nie udało się zaimportować pliku.']);
    expect(await tablesText()).toEqual(before);
    expect(workspaceStore.getState().cases).toEqual([]);
  });
});

describe('the round trip', () => {
  async function blobBytes(records: Record<string, Record<string, unknown>[]>) {
    const out: Record<string, number[]> = {};
    for (const table of ['images', 'media']) {
      for (const record of records[table]) {
        if (record.blob instanceof Blob) out[`${table}/${String(record.id)}`] = [...new Uint8Array(await record.blob.arrayBuffer())];
      }
    }
    return out;
  }

  /** The records as an import writes them: images without their creation time, blobs compared apart. */
  const comparable = (records: Record<string, Record<string, unknown>[]>) =>
    Object.fromEntries(
      Object.entries(records).map(([table, list]) => [
        table,
        list.map(({ blob: _blob, ...record }) => {
          if (table !== 'images') return record;
          const { createdAt: _createdAt, ...rest } = record;
          return rest;
        }),
      ]),
    );

  async function exportedAndSeeded() {
    await seedCase();
    const records = await tableRecords();
    const archive = await exportCasesArchive('all', {}, KIB_LIMITS);
    return { records, archive };
  }

  it('gives equal records with their ids and byte-identical blobs in an empty database', async () => {
    const { records, archive } = await exportedAndSeeded();
    await clearDatabase();
    await importArchive(archive.blob, { kind: 'new' });
    const imported = await tableRecords();
    expect(comparable(imported)).toEqual(comparable(records));
    expect(await blobBytes(imported)).toEqual(await blobBytes(records));
  });

  it('gives the same from the entries zipped again by the zip program', async () => {
    const { execFileSync } = await import('node:child_process');
    const { mkdtempSync, readFileSync, rmSync, mkdirSync, writeFileSync } = await import('node:fs');
    const { tmpdir } = await import('node:os');
    const { dirname, join } = await import('node:path');
    const { unzipSync } = await import('fflate');
    const { records, archive } = await exportedAndSeeded();
    const dir = mkdtempSync(join(tmpdir(), 'morvenna-rezip-'));
    try {
      const entries = unzipSync(new Uint8Array(await archive.blob.arrayBuffer()));
      for (const [name, content] of Object.entries(entries)) {
        mkdirSync(dirname(join(dir, 'in', name)), { recursive: true });
        writeFileSync(join(dir, 'in', name), content);
      }
      execFileSync(outsideProgram('zip'), ['-q', '-r', join(dir, 'again.zip'), '.'], { cwd: join(dir, 'in') });
      const rezipped = new Blob([readFileSync(join(dir, 'again.zip'))]);
      await clearDatabase();
      await importArchive(rezipped, { kind: 'new' });
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
    const imported = await tableRecords();
    expect(comparable(imported)).toEqual(comparable(records));
    expect(await blobBytes(imported)).toEqual(await blobBytes(records));
  });
});
