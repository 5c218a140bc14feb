import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Board, RecordingElement } from '../model/boardRecords';
import { registerDataStore } from '../model/dataStores';
import {
  newBoardLink,
  newChronicleCard,
  newEventCard,
  newMapWindow,
  newPersonCard,
  newPlaceCard,
  newTimelineWindow,
} from '../model/elementFactories';
import { db } from '../model/localDatabase';
import { newBtsStation, newCaseEvent, newMap, newPerson, newPlace, newTimeline, newTimelineItem } from '../model/recordFactories';
import { SETTINGS_KEYS } from '../model/registryRecords';
import { setSaveHandler } from '../model/saveBlob';
import { workspaceStore } from '../model/workspaceStore';
import { EXPORT_FAILED_MESSAGE, exportBoard, exportCase, exportEverything, runExport, skippedMediaMessage } from './archiveExport';
import {
  at,
  boardWith,
  caseWith,
  clearDatabase,
  image,
  KIB_LIMITS,
  photoCard,
  readArchive,
  recording,
  recordingCard,
} from './archiveExportFixtures';
import { exportBoardArchive, exportCasesArchive } from './archiveGatherers';
import { checkWithZipTools } from './zipFixtures';

const ids = (records: unknown[]) => records.map((record) => (record as { id: string }).id);

let saved: { blob: Blob; name: string }[];
let answer: boolean | Error;

beforeEach(async () => {
  await clearDatabase();
  saved = [];
  answer = true;
  setSaveHandler(async (blob, name) => {
    if (answer instanceof Error) throw answer;
    if (answer) saved.push({ blob, name });
    return answer;
  });
  workspaceStore.setState({ cases: [], boards: {}, toasts: [] });
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const toasts = () => workspaceStore.getState().toasts.map(({ kind, text }) => `${kind}: ${text}`);

describe('the manifest', () => {
  it('is compact JSON with its keys in order, images without createdAt and recordings without bytes', async () => {
    await db.cases.put(caseWith('C'));
    await db.images.bulkPut([image('i1', 'C'), image('poster', 'C')]);
    await db.media.put(recording('r1', 'C', 40, { posterImageId: 'poster' }));
    await db.boards.put(boardWith('B', 'C', [photoCard('i1'), recordingCard('r1')]));
    const result = await exportCasesArchive(['C'], {}, KIB_LIMITS);
    const archive = await readArchive(result.blob);

    expect(archive.manifestText).toBe(JSON.stringify(archive.manifest));
    expect(archive.manifestText).not.toMatch(/\n/);
    expect(Object.keys(archive.manifest)).toEqual(['format', 'version', 'exportedAt', 'scope', 'data']);
    expect(archive.manifest).toMatchObject({ format: 'quovrant', version: 1, scope: 'case' });
    expect(archive.manifest.exportedAt).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    expect(Object.keys(archive.manifest.data)).toEqual([
      'cases',
      'boards',
      'persons',
      'maps',
      'timelines',
      'links',
      'places',
      'events',
      'images',
      'media',
    ]);
    expect(archive.manifest.data.images[0]).toEqual({
      id: 'i1',
      caseId: 'C',
      mime: 'image/png',
      width: 4,
      height: 3,
      name: 'i1.png',
      file: 'images/i1.png',
    });
    expect(Object.keys(archive.manifest.data.images[0])).toEqual(['id', 'caseId', 'mime', 'width', 'height', 'name', 'file']);
    const { blob: _blob, ...stored } = recording('r1', 'C', 40, { posterImageId: 'poster' });
    expect(archive.manifest.data.media).toEqual([{ ...stored, file: 'media/r1.mp4' }]);
    expect(archive.names).toEqual(['media/r1.mp4', 'images/i1.png', 'images/poster.png', 'manifest.json']);
    expect(checkWithZipTools(new Uint8Array(await result.blob.arrayBuffer())).test).toContain('No errors detected');
  });

  it('lists each image once, cards, timeline items and events first, then persons, places and posters', async () => {
    await db.cases.put(caseWith('C'));
    const imageIds = ['onCard', 'onItem', 'onEvent', 'ofPerson', 'ofPlace', 'poster', 'unused'];
    await db.images.bulkPut(imageIds.map((id) => image(id, 'C')));
    const person = newPerson({ id: 'p', photoImageId: 'ofPerson' });
    const place = newPlace({ id: 'pl', photoImageId: 'ofPlace' });
    await db.persons.put(person);
    await db.places.put(place);
    await db.media.put(recording('r', 'C', 10, { posterImageId: 'poster' }));
    await db.timelines.put({ ...newTimeline('C'), events: [{ ...newTimelineItem(0, 'Inne'), imageId: 'onItem' }] });
    await db.events.put(newCaseEvent('C', { photoImageId: 'onEvent', personIds: ['p'], placeId: 'pl' }));
    await db.boards.put(boardWith('B', 'C', [recordingCard('r'), photoCard('ofPerson'), photoCard('onCard')]));
    const archive = await readArchive((await exportCasesArchive(['C'], {}, KIB_LIMITS)).blob);
    expect(ids(archive.manifest.data.images)).toEqual(['ofPerson', 'onCard', 'onItem', 'onEvent', 'ofPlace', 'poster']);
  });

  it('writes an image under the case of its users: null for a person photo alone, its own case when a user lies in it', async () => {
    await db.cases.bulkPut([caseWith('A'), caseWith('B')]);
    await db.images.bulkPut([image('personOnly', 'A'), image('shared', 'B'), image('foreign', 'A'), image('poster', 'A')]);
    await db.persons.put(newPerson({ id: 'p', photoImageId: 'personOnly' }));
    await db.media.put(recording('r', 'A', 10, { posterImageId: 'poster' }));
    await db.boards.bulkPut([
      boardWith('bA', 'A', [photoCard('shared'), { ...newPersonCard(at, 'p') }]),
      boardWith('bB', 'B', [photoCard('shared'), photoCard('foreign'), recordingCard('r')]),
    ]);
    const archive = await readArchive((await exportCasesArchive('all', {}, KIB_LIMITS)).blob);
    const caseOf = Object.fromEntries(archive.manifest.data.images.map((entry) => [entry.id, entry.caseId]));
    expect(caseOf).toEqual({ shared: 'B', foreign: 'B', personOnly: null, poster: 'B' });
    // The recording is played only on a board of case B.
    expect(archive.manifest.data.media[0].caseId).toBe('B');
  });
});

describe('cell-tower stations', () => {
  it.each([
    { name: 'a case export without the option', scope: ['C'] as string[] | 'all', bts: false, stored: true, expected: undefined },
    { name: 'a case export with the option and none stored', scope: ['C'], bts: true, stored: false, expected: [] },
    { name: 'a case export with the option', scope: ['C'], bts: true, stored: true, expected: ['good'] },
    { name: 'a full backup with none stored', scope: 'all' as const, bts: false, stored: false, expected: [] },
    { name: 'a full backup', scope: 'all' as const, bts: false, stored: true, expected: ['good'] },
  ])('$name gives $expected', async ({ scope, bts, stored, expected }) => {
    await db.cases.put(caseWith('C'));
    if (stored) {
      const good = { ...newBtsStation({ x: 1, y: 2 }), id: 'good' };
      const broken = { ...newBtsStation({ x: 1, y: 2 }), id: 'broken', radius: 1 };
      await db.settings.put({ key: SETTINGS_KEYS.bts, value: [good, broken] });
    }
    const archive = await readArchive((await exportCasesArchive(scope, { bts }, KIB_LIMITS)).blob);
    const stations = archive.manifest.data.btsStations;
    expect(stations === undefined ? undefined : ids(stations)).toEqual(expected);
    expect('btsStations' in archive.manifest.data).toBe(expected !== undefined);
  });
});

describe('the case scope', () => {
  it('takes the case records, the places and persons they name (relations one level) and the links between them', async () => {
    await db.cases.bulkPut([caseWith('C'), caseWith('D')]);
    const map = { ...newMap('C'), id: 'm', placeIds: ['onMap', 'gone'], showBts: true, bts: undefined };
    await db.maps.bulkPut([map, { ...newMap('D'), id: 'mD' }]);
    await db.places.bulkPut([
      newPlace({ id: 'onMap' }),
      newPlace({ id: 'onCard' }),
      newPlace({ id: 'unnamed' }),
      newPlace({ id: 'inLink', location: { basemap: 'main', point: { x: 1, y: 1 } } }),
    ]);
    await db.persons.bulkPut([
      newPerson({ id: 'first', relations: [{ personId: 'second', label: 'brat' }] }),
      newPerson({ id: 'second', relations: [{ personId: 'third', label: 'kuzyn' }] }),
      newPerson({ id: 'third' }),
      newPerson({ id: 'mentioned' }),
    ]);
    const person = { ...newPersonCard(at, 'first'), id: 'card' };
    const placeCard = { ...newPlaceCard(at, 'onCard'), id: 'placeCard', mentions: ['mentioned'] };
    await db.boards.bulkPut([boardWith('B', 'C', [person, placeCard]), boardWith('BD', 'D', [])]);
    await db.links.bulkPut([
      { id: 'kept', caseId: 'C', a: { type: 'boardElement', docId: 'B', itemId: 'card' }, b: { type: 'mapShape', docId: 'm', itemId: 'place:inLink' }, note: '', createdAt: 1 },
      { id: 'dangling', caseId: 'C', a: { type: 'boardElement', docId: 'B', itemId: 'card' }, b: { type: 'boardElement', docId: 'B', itemId: 'nie-ma' }, note: '', createdAt: 1 },
    ]);
    const archive = await readArchive((await exportCasesArchive(['C', 'nie-ma'], {}, KIB_LIMITS)).blob);
    const data = archive.manifest.data;
    expect(ids(data.cases)).toEqual(['C']);
    expect(ids(data.boards)).toEqual(['B']);
    expect(ids(data.maps)).toEqual(['m']);
    expect(data.maps[0]).toMatchObject({ placeIds: ['onMap'], bts: { visible: 'all' } });
    expect(data.maps[0]).not.toHaveProperty('showBts');
    expect(ids(data.links)).toEqual(['kept']);
    expect(ids(data.places).sort()).toEqual(['inLink', 'onCard', 'onMap']);
    expect(ids(data.persons)).toEqual(['first', 'mentioned', 'second']);
  });

  it('takes every person and place of the registry in a full backup', async () => {
    await db.persons.bulkPut([newPerson({ id: 'p1' }), newPerson({ id: 'p2' })]);
    await db.places.put(newPlace({ id: 'pl' }));
    const archive = await readArchive((await exportCasesArchive('all', {}, KIB_LIMITS)).blob);
    expect(archive.manifest.scope).toBe('all');
    expect(ids(archive.manifest.data.persons)).toEqual(['p1', 'p2']);
    expect(ids(archive.manifest.data.places)).toEqual(['pl']);
  });
});

describe('the board scope', () => {
  async function seedTree() {
    await db.cases.bulkPut([caseWith('C'), caseWith('D')]);
    const ownMap = { ...newMap('C'), id: 'own' };
    const otherMap = { ...newMap('D'), id: 'other' };
    const timeline = { ...newTimeline('C'), id: 't' };
    await db.maps.bulkPut([ownMap, otherMap, { ...newMap('C'), id: 'unshown' }]);
    await db.timelines.put(timeline);
    await db.events.bulkPut([newCaseEvent('C', { id: 'ev' }), newCaseEvent('D', { id: 'evD' }), newCaseEvent('C', { id: 'unused' })]);
    const view = { center: { x: 0, y: 0 }, zoom: 0 };
    const boards: Board[] = [
      boardWith('root', 'C', []),
      boardWith('sub', 'C', [newBoardLink(at, 'root'), newMapWindow(at, 'own', view), newMapWindow(at, 'other', view), newMapWindow(at, 'deleted', view)], 'root'),
      boardWith('subsub', 'C', [newTimelineWindow(at, 't', { start: 0, end: 60000 }), { ...newChronicleCard(at), filter: { personId: 'p' } }], 'sub'),
      boardWith('sibling', 'C', [], 'root'),
    ];
    boards[2].elements.push({ ...(recordingCard('r') as RecordingElement), eventId: 'ev' }, newEventCard(at, 'evD'));
    await db.boards.bulkPut(boards);
    await db.persons.put(newPerson({ id: 'p' }));
  }

  it('takes the board and those below it, the board without its parent, and only records of its case', async () => {
    await seedTree();
    const archive = await readArchive((await exportBoardArchive('sub', KIB_LIMITS)).blob);
    const data = archive.manifest.data;
    expect(archive.manifest.scope).toBe('board');
    expect(ids(data.cases)).toEqual(['C']);
    expect(data.boards.map((board) => [(board as Board).id, (board as Board).parentBoardId])).toEqual([
      ['sub', null],
      ['subsub', 'sub'],
    ]);
    // Windows of another case's map or of a deleted map stay on the board.
    expect((data.boards[0] as Board).elements.map((element) => element.kind)).toEqual(['boardLink', 'mapWindow', 'mapWindow', 'mapWindow']);
    expect(ids(data.maps)).toEqual(['own']);
    expect(ids(data.timelines)).toEqual(['t']);
    expect(ids(data.events)).toEqual(['ev']);
    expect(ids(data.persons)).toEqual(['p']);
    // The stored board keeps its parent.
    expect((await db.boards.get('sub'))?.parentBoardId).toBe('root');
  });

  it('fails when the board is gone from the database', async () => {
    await expect(exportBoardArchive('nie-ma', KIB_LIMITS)).rejects.toThrow();
  });
});

describe('running an export', () => {
  it('names a full backup by the local date at its start, though it ends after midnight', async () => {
    const startedAt = new Date(2024, 2, 5, 23, 59, 59, 900).getTime();
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(startedAt);
    // The stores' flush is the first thing the export waits for: the clock passes midnight there.
    const unregister = registerDataStore('persons', {
      flush: async () => {
        vi.setSystemTime(startedAt + 200);
      },
    });
    try {
      expect(await exportEverything()).toBe(true);
    } finally {
      unregister();
    }
    expect(saved.map(({ name }) => name)).toEqual(['quovrant-wszystko-2024-03-05.zip']);
    const archive = await readArchive(saved[0].blob);
    expect(archive.manifest.exportedAt).toBe(new Date(startedAt + 200).toISOString());
  });

  it('saves a case as "quovra-<name>.zip" and a board as "tablica-<name>.zip"', async () => {
    await db.cases.put(caseWith('C', 'Napad na Bank'));
    const board = { ...boardWith('B', 'C', []), name: 'Główna: Tablica' };
    await db.boards.put(board);
    workspaceStore.setState({ cases: [caseWith('C', 'Napad na Bank')], boards: { B: board } });
    expect(await exportCase('C')).toBe(true);
    expect(await exportBoard('B')).toBe(true);
    expect(saved.map(({ name, blob }) => `${name} ${blob.type}`)).toEqual([
      'quovra-napad-na-bank.zip application/zip',
      'tablica-główna-tablica.zip application/zip',
    ]);
  });

  it('does nothing for a case or board no longer in the workspace', async () => {
    expect(await exportCase('nie-ma')).toBe(false);
    expect(await exportBoard('nie-ma')).toBe(false);
    expect(saved).toEqual([]);
    expect(toasts()).toEqual([]);
  });

  it.each([
    { name: 'a failed build', build: () => Promise.reject(new Error('zepsute')), answer: true, result: false, shown: [`error: ${EXPORT_FAILED_MESSAGE}`] },
    { name: 'a failed save', build: null, answer: new Error('dysk pełny'), result: false, shown: [`error: ${EXPORT_FAILED_MESSAGE}`] },
    { name: 'a cancelled save', build: null, answer: false, result: false, shown: [] },
    { name: 'a saved file with left-out recordings', build: null, answer: true, result: true, shown: [`info: ${skippedMediaMessage(['a.mp4', 'b.webm'])}`] },
  ])('answers $result after $name and shows $shown', async ({ build, answer: given, result, shown }) => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    answer = given;
    const archive = { blob: new Blob(['zip'], { type: 'application/zip' }), skippedMedia: ['a.mp4', 'b.webm'] };
    const cancelledOrFailed = given !== true;
    expect(await runExport(build ?? (async () => (cancelledOrFailed ? { ...archive, skippedMedia: [] } : archive)), 'x.zip')).toBe(result);
    expect(toasts()).toEqual(shown);
  });

  it('saves nothing and reports the failure when a recording read fails mid-entry', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    await db.cases.put(caseWith('C'));
    await db.boards.put(boardWith('B', 'C', [recordingCard('r')]));
    const broken = new Blob(['x'.repeat(100)]);
    broken.slice = () => ({ arrayBuffer: () => Promise.reject(new Error('odczyt przerwany')) }) as unknown as Blob;
    vi.spyOn(db.media, 'bulkGet').mockResolvedValue([{ ...recording('r', 'C', 100), blob: broken }]);
    workspaceStore.setState({ cases: [caseWith('C')] });
    expect(await exportCase('C')).toBe(false);
    expect(saved).toEqual([]);
    expect(toasts()).toEqual([`error: ${EXPORT_FAILED_MESSAGE}`]);
  });

  it('writes pending changes of the stores before reading the database', async () => {
    const flushed = vi.fn(async () => undefined);
    const unregister = registerDataStore('maps', { flush: flushed });
    const order: string[] = [];
    vi.spyOn(workspaceStore.getState(), 'flushSaves').mockImplementation(async () => {
      order.push('flush');
    });
    const read = db.cases.toArray.bind(db.cases);
    vi.spyOn(db.cases, 'toArray').mockImplementation((() => {
      order.push('read');
      return read();
    }) as typeof db.cases.toArray);
    try {
      await exportCasesArchive('all', {}, KIB_LIMITS);
    } finally {
      unregister();
    }
    expect(flushed).toHaveBeenCalledTimes(1);
    expect(order).toEqual(['flush', 'read']);
  });
});
