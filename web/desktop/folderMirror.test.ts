import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Board, Case } from '../model/boardRecords';
import { dbDeleteCase } from '../model/caseDeletion';
import { newRecording } from '../model/elementFactories';
import { db } from '../model/localDatabase';
import { newBoard, newCase, newCaseEvent, newMap, newPerson, newPlace } from '../model/recordFactories';
import { workspaceStore } from '../model/workspaceStore';
import { FILES_PER_WRITE } from './atomicWrite';
import { defaultCaseDir, externalCaseDir } from './caseFolders';
import { createMirror, WRITES_IN_FLIGHT, type FolderMirror, type LoadedTables } from './folderMirror';
import type { FolderFs } from './folderFs';
import { createFolderStatusHandler, folderSaveFailedText } from './folderStatusHandler';
import type { FolderStatus } from '../model/storageBackendStore';
import { MemoryFolderFs, plainTmp, tmpOf } from './memoryFolderFs';
import { keyOf } from './mirrorKeys';
import { imageOf, mediaOf } from './mirrorTestRecords';
import { recordJson } from './recordJson';
import { recordPaths, type FolderTable } from './recordPaths';
import { RoutingFs } from './routingFs';
import { textDigest } from './textDigest';

const ROOT = '/dane';
const OUTSIDE = '/inny dysk/Sprawa Z';

const caseOf = (id: string, name = 'Napad'): Case => ({ ...newCase(name), id });
const boardOf = (id: string, caseId: string): Board => ({ ...newBoard(caseId, 'Tablica'), id });
let inner: MemoryFolderFs;
let fs: RoutingFs;
let caseDirs: Map<string, string>;
let mirror: FolderMirror;
let uninstall: () => void;
let statuses: [FolderStatus, unknown][];
let externalAnswers: Map<string, boolean>;
let externalDeleted: string[];
let warnings: string[];

const at = (relative: string) => inner.text(fs.resolve(`${ROOT}/${relative}`));
const has = (relative: string) => inner.files.has(fs.resolve(`${ROOT}/${relative}`));
const pathsOf = <T extends FolderTable>(table: T, record: unknown) => recordPaths(table, record as never, caseDirs);
/** Writes of record files and of files beside them (temporary files, as every write goes through one). */
const writes = () =>
  inner.calls.filter((call) => call.op === 'writeText' || call.op === 'writeBytes').map((call) => ({ ...call, path: plainTmp(call.path) }));
const leftoverTmp = () => [...inner.files.keys()].filter((path) => path.endsWith('.tmp'));

/** Polls, without moving the fake clock, until the condition holds; fails after 30 s of real time. */
async function until(condition: () => boolean, what: string): Promise<void> {
  const deadline = performance.now() + 30_000;
  while (!condition()) {
    if (performance.now() > deadline) throw new Error(`Nie doczekano się: ${what}`);
    await new Promise((done) => setImmediate(done));
  }
}

/**
 * Opens the folder as the start-up does: the records are in the database and
 * their files in the folder, the case folders known; then seed, install and
 * converge. The database is filled before the hooks exist, so it is not
 * written back.
 */
async function open(
  tables: LoadedTables,
  dirs: [string, string][] = [],
  /** When given, the pass gets the fingerprints of the files as written here, as this edits them. */
  editDigests?: (digests: Map<string, string>) => void,
): Promise<void> {
  for (const [caseId, dir] of dirs) caseDirs.set(caseId, dir);
  const digests = new Map<string, string>();
  for (const [table, records] of Object.entries(tables) as [FolderTable, unknown[]][]) {
    await db.table(table).bulkPut(records);
    for (const record of records) {
      const paths = pathsOf(table, record);
      const text = recordJson(table, record as never);
      inner.putText(fs.resolve(`${ROOT}/${paths[0]}`), text);
      digests.set(paths[0], textDigest(text));
      if (paths[1]) inner.putText(fs.resolve(`${ROOT}/${paths[1]}`), 'bajty');
    }
  }
  inner.calls.length = 0;
  mirror.seed(tables);
  uninstall = mirror.install();
  editDigests?.(digests);
  mirror.converge(tables, editDigests ? digests : undefined);
}

async function drained(): Promise<void> {
  expect(await mirror.queue.drain()).toBe(true);
}

/** The mirror over `adapter` (the memory folder itself unless given), its outside case routed; `onStatus` hears it too. */
function makeMirror(adapter: FolderFs = inner, onStatus?: (status: FolderStatus, error?: unknown) => void): void {
  fs = new RoutingFs(adapter, ROOT);
  fs.route('z', OUTSIDE);
  mirror = createMirror({
    db,
    fs,
    root: ROOT,
    // The clock is fake here: a run of writes never waits for a timer.
    yieldAfterMs: Infinity,
    caseDirs,
    onStatus: (status, error) => {
      statuses.push([status, error]);
      onStatus?.(status, error);
    },
    deleteExternalFiles: (caseId) => externalAnswers.get(caseId),
    onExternalCaseDeleted: (caseId) => externalDeleted.push(caseId),
  });
}

/** The memory folder as a file service that writes one file per request. */
const oneFilePerRequest = (memory: MemoryFolderFs): FolderFs =>
  new Proxy(memory, { get: (target, name) => (name === 'writeMany' ? undefined : Reflect.get(target, name)) });

beforeEach(async () => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] });
  await db.open();
  await Promise.all(db.tables.map((table) => table.clear()));
  inner = new MemoryFolderFs(ROOT, OUTSIDE);
  caseDirs = new Map();
  statuses = [];
  externalAnswers = new Map();
  externalDeleted = [];
  warnings = [];
  vi.spyOn(console, 'warn').mockImplementation((text: string) => void warnings.push(text));
  uninstall = () => undefined;
  makeMirror();
});

afterEach(() => {
  uninstall();
  mirror.queue.disable();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('writing changes', () => {
  it('writes a record changed three times within 100 ms once, 150 ms after the last commit, with its last value', async () => {
    await open({ cases: [caseOf('c1')] }, [['c1', 'quovra/napad--c1']]);
    await drained();
    const start = Date.now();
    const written: number[] = [];
    const writeText = inner.writeText.bind(inner);
    vi.spyOn(inner, 'writeText').mockImplementation(async (path, text) => {
      if (path.includes('/tablice/')) written.push(Date.now() - start);
      return writeText(path, text);
    });
    for (const name of ['Jeden', 'Dwa', 'Trzy']) {
      await db.boards.put({ ...boardOf('b', 'c1'), name });
      await vi.advanceTimersByTimeAsync(50);
    }
    // The last commit came at 100 ms.
    await vi.advanceTimersByTimeAsync(99);
    expect(written).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    await until(() => mirror.queue.status() === 'idle', 'zapisu tablicy');
    expect(written).toEqual([250]);
    expect(JSON.parse(at('quovra/napad--c1/tablice/b.json')!).name).toBe('Trzy');
  });

  it.each<[string, (memory: MemoryFolderFs) => FolderFs]>([
    ['several files per request', (memory) => memory],
    ['one file per request', oneFilePerRequest],
  ])('writes a run of records of one table many at a time; a write that fails fails alone (%s)', async (_service, adapter) => {
    makeMirror(adapter(inner));
    await open({ cases: [caseOf('c1')] }, [['c1', 'quovra/a--c1']]);
    await drained();
    const ids = Array.from({ length: 3 * WRITES_IN_FLIGHT }, (_, i) => `e${String(i).padStart(2, '0')}`);
    const file = (id: string) => `quovra/a--c1/wydarzenia/${id}.json`;
    const held = inner.hold('writeText', tmpOf(`${ROOT}/${file(ids[0])}`));
    inner.fail('writeText', { path: tmpOf(`${ROOT}/${file(ids[5])}`), times: 1, error: 'Dysk pełny' });
    await db.events.bulkPut(ids.map((id) => ({ ...newCaseEvent('c1'), id })));
    await vi.advanceTimersByTimeAsync(150);
    await held.reached;
    // While the first write waits, the others go on.
    const others = ids.filter((id) => id !== ids[0] && id !== ids[5]);
    await until(() => others.every((id) => has(file(id))), 'the other writes');
    expect(has(file(ids[0]))).toBe(false);
    held.release();
    await until(() => mirror.queue.status() === 'error', 'the end of the batch');
    expect(statuses.at(-1)).toEqual(['error', 'Dysk pełny']);
    expect(has(file(ids[0]))).toBe(true);
    expect(has(file(ids[5]))).toBe(false);
    expect(leftoverTmp()).toEqual([]);
  });

  it('writes a run of changed records several files per request, and a lone record the same way', async () => {
    // Watched before the routing adapter takes the member.
    const requests = vi.spyOn(inner, 'writeMany');
    makeMirror();
    await open({ cases: [caseOf('c1')] }, [['c1', 'quovra/a--c1']]);
    await drained();
    requests.mockClear();
    const ids = Array.from({ length: FILES_PER_WRITE + 8 }, (_, i) => `e${String(i).padStart(2, '0')}`);
    await db.events.bulkPut(ids.map((id) => ({ ...newCaseEvent('c1'), id })));
    await drained();
    expect(requests.mock.calls.map(([files]) => files.length)).toEqual([FILES_PER_WRITE, 8]);
    for (const id of ids) expect(JSON.parse(at(`quovra/a--c1/wydarzenia/${id}.json`)!).id).toBe(id);
    await db.persons.put({ ...newPerson({ firstName: 'Jan' }), id: 'p1' });
    await drained();
    expect(requests.mock.calls.at(-1)![0].map((file) => file.path)).toEqual([`${ROOT}/kartoteka/osoby/p1.json`]);
    expect(leftoverTmp()).toEqual([]);
  });

  it('writes every table where its record belongs, a settings record under its escaped key', async () => {
    await open({ cases: [caseOf('c1')] }, [['c1', 'quovra/napad--c1']]);
    await db.transaction('rw', db.tables, async () => {
      await db.boards.put(boardOf('b', 'c1'));
      await db.maps.put({ ...newMap('c1'), id: 'm' });
      await db.events.put({ ...newCaseEvent('c1'), id: 'e' });
      await db.persons.put({ ...newPerson(), id: 'Ala' });
      await db.places.put({ ...newPlace(), id: 'p' });
      await db.settings.put({ key: 'Ustawienia/bts', value: [1] });
      await db.images.put(imageOf('i', null));
    });
    await drained();
    expect(at('quovra/napad--c1/tablice/b.json')).toBe(recordJson('boards', (await db.boards.get('b'))!));
    expect(has('quovra/napad--c1/mapy/m.json')).toBe(true);
    expect(has('quovra/napad--c1/wydarzenia/e.json')).toBe(true);
    expect(has('kartoteka/osoby/%41la.json')).toBe(true);
    expect(has('kartoteka/miejsca/p.json')).toBe(true);
    expect(JSON.parse(at('ustawienia/%55stawienia%2Fbts.json')!)).toEqual({ key: 'Ustawienia/bts', value: [1] });
    expect(JSON.parse(at('kartoteka/zdjecia/i.json')!)).not.toHaveProperty('blob');
    expect([...inner.files.get(`${ROOT}/kartoteka/zdjecia/i.png`)!]).toEqual([137, 80, 78, 71]);
    expect(leftoverTmp()).toEqual([]);
  });

  it('writes a photo’s picture before its record, and the photos and recordings before the board that shows them', async () => {
    await open({ cases: [caseOf('c1')] }, [['c1', 'quovra/a--c1']]);
    await db.transaction('rw', db.tables, async () => {
      await db.boards.put(boardOf('b', 'c1'));
      await db.images.put(imageOf('i', 'c1'));
      await db.media.put(mediaOf('m', 'c1'));
    });
    await drained();
    expect(writes().map((call) => call.path.slice(`${ROOT}/quovra/a--c1/`.length))).toEqual([
      'zdjecia/i.png.tmp',
      'zdjecia/i.json.tmp',
      'nagrania/m.json.tmp',
      'tablice/b.json.tmp',
    ]);
  });

  it('leaves a photo’s record unwritten while its picture cannot be written', async () => {
    await open({ cases: [caseOf('c1')] }, [['c1', 'quovra/a--c1']]);
    inner.fail('writeBytes', { path: tmpOf(`${ROOT}/quovra/a--c1/zdjecia/i.png`), times: 1, error: 'Dysk odłączony' });
    await db.images.put(imageOf('i', 'c1'));
    await vi.advanceTimersByTimeAsync(150);
    await until(() => mirror.queue.status() === 'error', 'błędu zapisu');
    expect(has('quovra/a--c1/zdjecia/i.json')).toBe(false);
    await vi.advanceTimersByTimeAsync(3000);
    await until(() => mirror.queue.status() === 'idle', 'ponowienia');
    expect(has('quovra/a--c1/zdjecia/i.json')).toBe(true);
    expect(has('quovra/a--c1/zdjecia/i.png')).toBe(true);
  });

  it('writes an image file once per path and moves it with its case', async () => {
    await open({ cases: [caseOf('c1'), caseOf('c2', 'Inna')] }, [
      ['c1', 'quovra/a--c1'],
      ['c2', 'quovra/b--c2'],
    ]);
    await db.images.put(imageOf('i', 'c1'));
    await drained();
    await db.images.put({ ...imageOf('i', 'c1'), name: 'nowa nazwa' });
    await drained();
    expect(writes().filter((call) => call.path.endsWith('i.png.tmp'))).toHaveLength(1);
    await db.images.put(imageOf('i', 'c2'));
    await drained();
    expect(has('quovra/b--c2/zdjecia/i.png')).toBe(true);
    expect(has('quovra/b--c2/zdjecia/i.json')).toBe(true);
    expect(has('quovra/a--c1/zdjecia/i.png')).toBe(false);
    expect(has('quovra/a--c1/zdjecia/i.json')).toBe(false);
  });

  it('moves a board that changed its case and removes its old file', async () => {
    const board = boardOf('b', 'c1');
    await open({ cases: [caseOf('c1'), caseOf('c2', 'Inna')], boards: [board] }, [
      ['c1', 'quovra/a--c1'],
      ['c2', 'quovra/b--c2'],
    ]);
    await drained();
    await db.boards.put({ ...board, caseId: 'c2' });
    await drained();
    expect(JSON.parse(at('quovra/b--c2/tablice/b.json')!).caseId).toBe('c2');
    expect(has('quovra/a--c1/tablice/b.json')).toBe(false);
  });

  it('keeps the files of a record that is gone without a deletion, with a warning', async () => {
    const board = boardOf('b', 'c1');
    await open({ cases: [caseOf('c1')], boards: [board] }, [['c1', 'quovra/a--c1']]);
    await drained();
    // A key queued for a record the database no longer holds, with no deletion committed.
    uninstall();
    await db.boards.delete('b');
    uninstall = mirror.install();
    mirror.converge({ boards: [board] });
    await drained();
    expect(has('quovra/a--c1/tablice/b.json')).toBe(true);
    expect(warnings).toContain(`Pominięto ${keyOf('boards', 'b')}: brak w bazie, ale nie usunięty — pliki zostają`);
  });

  it('writes a photo and a board stored before their new case once the case is stored', async () => {
    await open({});
    // A case just made keeps its record in the store's queue a moment; its photo is stored at once.
    await db.images.put(imageOf('i', 'c1'));
    await db.boards.put(boardOf('b', 'c1'));
    await drained();
    expect(writes()).toEqual([]);
    await db.cases.put(caseOf('c1'));
    await drained();
    const [imageFile, imageBytes] = pathsOf('images', imageOf('i', 'c1'));
    expect([has(imageFile), has(imageBytes), has(pathsOf('boards', boardOf('b', 'c1'))[0])]).toEqual([true, true, true]);
    // Written once: the case's next change writes its own file alone.
    const before = writes().length;
    await db.cases.put({ ...caseOf('c1'), updatedAt: 2 });
    await drained();
    const caseFile = pathsOf('cases', caseOf('c1'))[0];
    expect(writes().slice(before).map((write) => write.path)).toEqual([`${ROOT}/${caseFile}.tmp`]);
  });

  it('skips, with a warning and without retrying, a record whose case does not exist', async () => {
    await open({});
    await db.boards.put(boardOf('b', 'brak'));
    await drained();
    expect(writes()).toEqual([]);
    expect(warnings).toContain(`Pominięto zapis rekordu ${keyOf('boards', 'b')} — brak quovr brak`);
    expect(mirror.queue.status()).toBe('idle');
  });
});

describe('failures', () => {
  it('after a failed batch writes nothing until the retry 3000 ms later, then the failed record with the new ones', async () => {
    await open({ cases: [caseOf('c1')] }, [['c1', 'quovra/a--c1']]);
    await drained();
    inner.fail('writeText', { path: tmpOf(`${ROOT}/quovra/a--c1/tablice/a.json`), times: 1, error: 'Dysk odłączony' });
    await db.boards.put(boardOf('a', 'c1'));
    await vi.advanceTimersByTimeAsync(150);
    await until(() => mirror.queue.status() === 'error', 'błędu zapisu');
    expect(statuses.at(-1)).toEqual(['error', 'Dysk odłączony']);
    await db.boards.put(boardOf('b', 'c1'));
    await vi.advanceTimersByTimeAsync(2000);
    expect(has('quovra/a--c1/tablice/b.json')).toBe(false);
    const before = writes().length;
    await vi.advanceTimersByTimeAsync(999);
    expect(writes()).toHaveLength(before);
    await vi.advanceTimersByTimeAsync(1);
    await until(() => mirror.queue.status() === 'idle', 'ponowienia');
    expect(writes().slice(before).map((call) => call.path)).toEqual([
      `${ROOT}/quovra/a--c1/tablice/a.json.tmp`,
      `${ROOT}/quovra/a--c1/tablice/b.json.tmp`,
    ]);
    expect(leftoverTmp()).toEqual([]);
  });

  it('drains false at its deadline over a failing folder and keeps the record queued', async () => {
    await open({ cases: [caseOf('c1')] }, [['c1', 'quovra/a--c1']]);
    await drained();
    inner.fail('rename', { path: /tablice/ });
    await db.boards.put(boardOf('a', 'c1'));
    const drain = mirror.queue.drain(1000);
    // Each attempt pauses between its rename tries and after its failure.
    for (let i = 0; i < 40; i += 1) await vi.advanceTimersByTimeAsync(50);
    expect(await drain).toBe(false);
    expect(mirror.queue.pending()).toBeGreaterThan(0);
    expect(has('quovra/a--c1/tablice/a.json')).toBe(false);
    expect(leftoverTmp()).toEqual([]);
  });
});

describe('a folder removed behind the mirror\'s back', () => {
  const DIR = defaultCaseDir(caseOf('c1'));
  const services: [string, (memory: MemoryFolderFs) => FolderFs][] = [
    ['several files per request', (memory) => memory],
    ['one file per request', oneFilePerRequest],
  ];
  /** Each kind of write, as a change of the database, and the folder it writes into. */
  const changes: [string, string, (round: number) => Promise<unknown>, (round: number) => Promise<void>][] = [
    [
      'a board',
      `${DIR}/tablice`,
      (round) => db.boards.put({ ...boardOf('b', 'c1'), name: `Tablica ${round}` }),
      async (round) => expect(JSON.parse(at(`${DIR}/tablice/b.json`)!).name).toBe(`Tablica ${round}`),
    ],
    [
      'a run of events',
      `${DIR}/wydarzenia`,
      (round) => db.events.bulkPut(['e1', 'e2', 'e3'].map((id) => ({ ...newCaseEvent('c1', { title: `${id} ${round}` }), id }))),
      async (round) => {
        for (const id of ['e1', 'e2', 'e3']) expect(JSON.parse(at(`${DIR}/wydarzenia/${id}.json`)!).title).toBe(`${id} ${round}`);
      },
    ],
    [
      'a photo',
      `${DIR}/zdjecia`,
      (round) => db.images.put(imageOf(`i${round}`, 'c1')),
      async (round) => {
        expect(has(`${DIR}/zdjecia/i${round}.json`)).toBe(true);
        expect([...inner.files.get(`${ROOT}/${DIR}/zdjecia/i${round}.png`)!]).toEqual([137, 80, 78, 71]);
      },
    ],
    [
      'a settings record',
      'ustawienia',
      (round) => db.settings.put({ key: 'motyw', value: round }),
      async (round) => expect(JSON.parse(at('ustawienia/motyw.json')!).value).toBe(round),
    ],
  ];
  const cases = services.flatMap(([service, adapter]) => changes.map(([name, ...rest]) => [`${name} (${service})`, adapter, ...rest] as const));

  it.each(cases)('%s is written after its folder is made again', async (_name, adapter, folder, change, check) => {
    makeMirror(adapter(inner));
    await open({ cases: [caseOf('c1')] }, [['c1', DIR]]);
    await change(1);
    await drained();
    await inner.remove(`${ROOT}/${folder}`, { recursive: true });
    await change(2);
    await drained();
    await check(2);
    expect(statuses.filter(([status]) => status === 'error')).toEqual([]);
    expect(leftoverTmp()).toEqual([]);
  });

  it.each(cases)(
    '%s whose folder cannot be made again stays in the database and queued, is reported once, and is written once it can',
    async (_name, adapter, folder, change, check) => {
      workspaceStore.setState({ toasts: [] });
      const onStatus = createFolderStatusHandler({ retry: () => mirror.queue.retry(), isLost: () => false });
      makeMirror(adapter(inner), onStatus);
      await open({ cases: [caseOf('c1')] }, [['c1', DIR]]);
      await change(1);
      await drained();
      await inner.remove(`${ROOT}/${folder}`, { recursive: true });
      inner.fail('mkdir', { path: `${ROOT}/${folder}`, error: 'Odmowa dostępu' });
      await change(2);
      // The batch, and the retry 3000 ms later: both fail.
      await vi.advanceTimersByTimeAsync(150);
      await until(() => mirror.queue.status() === 'error', 'the first failure');
      await vi.advanceTimersByTimeAsync(3000);
      await until(() => statuses.filter(([status]) => status === 'error').length === 2, 'the second failure');
      expect(inner.dirs.has(`${ROOT}/${folder}`)).toBe(false);
      expect(mirror.queue.pending()).toBeGreaterThan(0);
      const toasts = workspaceStore.getState().toasts.map((toast) => toast.text);
      expect(toasts).toHaveLength(1);
      // It names the record's own file, never the temporary file it was written through.
      expect(toasts[0]).toMatch(/^Nie udało się zapisać zmian w folderze quovr: Nie udało się zapisać pliku \S+\.(json|png): nie ma takiego pliku ani folderu$/);
      // Once the folder can be made, the next try writes what the database holds.
      inner.heal();
      await vi.advanceTimersByTimeAsync(3000);
      await until(() => mirror.queue.status() === 'idle', 'the write');
      await check(2);
      // Written: the toast goes.
      expect(workspaceStore.getState().toasts).toEqual([]);
      expect(leftoverTmp()).toEqual([]);
    },
  );

  it('forgets the folders and the files it knew under a deleted case folder, so a case stored again there is written whole', async () => {
    await open({ cases: [caseOf('c1')], boards: [boardOf('b', 'c1')], images: [imageOf('i', 'c1')] }, [['c1', DIR]]);
    await drained();
    // Only the case goes: its photo and board stay in the database, and come back to the same folder with it.
    await db.cases.delete('c1');
    await drained();
    expect(inner.dirs.has(`${ROOT}/${DIR}`)).toBe(false);
    inner.calls.length = 0;
    await db.transaction('rw', db.cases, db.boards, db.images, async () => {
      await db.cases.put(caseOf('c1'));
      await db.boards.put({ ...boardOf('b', 'c1'), name: 'Znowu' });
      await db.images.put({ ...imageOf('i', 'c1'), name: 'znowu.png' });
    });
    await drained();
    expect(caseDirs.get('c1')).toBe(DIR);
    expect(JSON.parse(at(`${DIR}/tablice/b.json`)!).name).toBe('Znowu');
    expect([...inner.files.get(`${ROOT}/${DIR}/zdjecia/i.png`)!]).toEqual([137, 80, 78, 71]);
    // Every folder is made before its first write: none is trusted and found gone.
    expect(writes().filter((call) => call.path.includes('/tablice/'))).toHaveLength(1);
    expect(inner.calls.filter((call) => call.op === 'exists' && call.path.startsWith(`${ROOT}/${DIR}/`))).toEqual([]);
  });

  it('answers the folder of a case under deletion only once it is gone, placing the case anew when it is stored again', async () => {
    await open({ cases: [caseOf('c1')], boards: [boardOf('b', 'c1')] }, [['c1', DIR]]);
    await drained();
    const removal = inner.hold('remove', `${ROOT}/${DIR}`);
    await dbDeleteCase('c1');
    await vi.advanceTimersByTimeAsync(150);
    await removal.reached;
    await db.cases.put(caseOf('c1'));
    let answered: string | undefined | null = null;
    const asking = mirror.caseDir('c1').then((dir) => (answered = dir));
    await until(() => inner.calls.filter((call) => call.op === 'remove').length > 0, 'the removal');
    expect(answered).toBeNull();
    removal.release();
    await asking;
    expect(answered).toBe(DIR);
    expect(inner.dirs.has(`${ROOT}/${DIR}`)).toBe(false);
    await drained();
    expect(has(`${DIR}/quovra.json`)).toBe(true);
  });
});

describe('transactions', () => {
  it('leaves the folder untouched when a transaction aborts', async () => {
    const board = boardOf('b', 'c1');
    await open({ cases: [caseOf('c1')], boards: [board] }, [['c1', 'quovra/a--c1']]);
    await drained();
    const before = new Map(inner.files);
    await expect(
      db.transaction('rw', db.boards, db.persons, async () => {
        await db.boards.put({ ...board, name: 'Zmieniona' });
        await db.boards.put(boardOf('nowa', 'c1'));
        await db.persons.put(newPerson());
        throw new Error('przerwane');
      }),
    ).rejects.toThrow('przerwane');
    await vi.advanceTimersByTimeAsync(5000);
    expect(mirror.queue.pending()).toBe(0);
    expect(writes()).toEqual([]);
    expect(inner.files).toEqual(before);
  });

  it('counts a record put and deleted in one transaction as deleted', async () => {
    const board = boardOf('b', 'c1');
    await open({ cases: [caseOf('c1')], boards: [board] }, [['c1', 'quovra/a--c1']]);
    await drained();
    await db.transaction('rw', db.boards, async () => {
      await db.boards.put({ ...board, name: 'Zmieniona' });
      await db.boards.put(boardOf('chwilowa', 'c1'));
      await db.boards.bulkDelete(['b', 'chwilowa']);
    });
    await drained();
    expect(has('quovra/a--c1/tablice/b.json')).toBe(false);
    expect(has('quovra/a--c1/tablice/chwilowa.json')).toBe(false);
    expect(warnings).toEqual([]);
  });
});

describe('the converge pass', () => {
  it('writes nothing over an unchanged folder and leaves no temporary file', async () => {
    await open(
      {
        cases: [caseOf('c1')],
        boards: [boardOf('b', 'c1')],
        persons: [{ ...newPerson(), id: 'p' }],
        settings: [{ key: 'bts', value: [] }],
        images: [imageOf('i', 'c1')],
        media: [mediaOf('n', 'c1')],
      },
      [['c1', 'quovra/a--c1']],
    );
    await drained();
    expect(writes()).toEqual([]);
    expect(inner.calls.filter((call) => call.op !== 'readText')).toEqual([]);
    expect(leftoverTmp()).toEqual([]);
  });

  it('rewrites only files that differ from their record, places and events first', async () => {
    const map = { ...newMap('c1'), id: 'm' };
    const place = { ...newPlace({ name: 'Z markera' }), id: 'p' };
    const event = { ...newCaseEvent('c1'), id: 'e' };
    await open({ cases: [caseOf('c1')], maps: [map], places: [place], events: [event] }, [['c1', 'quovra/a--c1']]);
    inner.putText(`${ROOT}/quovra/a--c1/mapy/m.json`, '{"stara": "wersja"}');
    inner.files.delete(`${ROOT}/kartoteka/miejsca/p.json`);
    inner.files.delete(`${ROOT}/quovra/a--c1/wydarzenia/e.json`);
    await drained();
    expect(writes().map((call) => call.path)).toEqual([
      `${ROOT}/kartoteka/miejsca/p.json.tmp`,
      `${ROOT}/quovra/a--c1/wydarzenia/e.json.tmp`,
      `${ROOT}/quovra/a--c1/mapy/m.json.tmp`,
    ]);
    expect(at('quovra/a--c1/mapy/m.json')).toBe(recordJson('maps', map));
  });

  it('compares with the fingerprints of the files as the opening read them, reading only files without one', async () => {
    const map = { ...newMap('c1'), id: 'm' };
    const place = { ...newPlace({ name: 'Z markera' }), id: 'p' };
    const event = { ...newCaseEvent('c1'), id: 'e' };
    const person = { ...newPerson(), id: 'q' };
    await open({ cases: [caseOf('c1')], maps: [map], places: [place], events: [event], persons: [person] }, [['c1', 'quovra/a--c1']], (digests) => {
      // The map's file was read as an older version; the place's was not read at all.
      digests.set('quovra/a--c1/mapy/m.json', textDigest('{"stara": "wersja"}'));
      digests.delete('kartoteka/miejsca/p.json');
    });
    inner.putText(`${ROOT}/kartoteka/miejsca/p.json`, '{"zmieniony": true}');
    // Changed since it was read: its fingerprint stands for it all the same.
    inner.putText(`${ROOT}/kartoteka/osoby/q.json`, '{"zmieniony": true}');
    await drained();
    expect(inner.calls.filter((call) => call.op === 'readText').map((call) => call.path)).toEqual([`${ROOT}/kartoteka/miejsca/p.json`]);
    expect(writes().map((call) => call.path)).toEqual([`${ROOT}/kartoteka/miejsca/p.json.tmp`, `${ROOT}/quovra/a--c1/mapy/m.json.tmp`]);
    expect(at('quovra/a--c1/mapy/m.json')).toBe(recordJson('maps', map));
    expect(at('kartoteka/miejsca/p.json')).toBe(recordJson('places', place));
  });

  it('writes a record changed after the start even when its file is equal', async () => {
    const board = boardOf('b', 'c1');
    await open({ cases: [caseOf('c1')], boards: [board] }, [['c1', 'quovra/a--c1']]);
    await db.boards.put(board);
    await drained();
    expect(writes().map((call) => call.path)).toEqual([`${ROOT}/quovra/a--c1/tablice/b.json.tmp`]);
  });
});

describe('case folders', () => {
  it('gives two cases named alike whose ids share their first 8 characters two folders', async () => {
    await open({});
    inner.putText(`${ROOT}/quovra/napad--12345678-3/notatka.txt`, 'cudzy folder');
    caseDirs.set('inna', 'quovra/napad--12345678-2');
    const first = caseOf('12345678-aaaa');
    const second = caseOf('12345678-bbbb');
    const third = caseOf('12345678-cccc');
    await db.cases.bulkPut([first, second, third]);
    await db.boards.put(boardOf('b', third.id));
    await drained();
    expect(defaultCaseDir(second)).toBe(defaultCaseDir(first));
    expect(caseDirs.get(first.id)).toBe('quovra/napad--12345678');
    expect(caseDirs.get(second.id)).toBe('quovra/napad--12345678-4');
    expect(caseDirs.get(third.id)).toBe('quovra/napad--12345678-5');
    expect(JSON.parse(at('quovra/napad--12345678/quovra.json')!).id).toBe(first.id);
    expect(JSON.parse(at('quovra/napad--12345678-4/quovra.json')!).id).toBe(second.id);
    expect(has('quovra/napad--12345678-5/tablice/b.json')).toBe(true);
    expect(at('quovra/napad--12345678-3/notatka.txt')).toBe('cudzy folder');
  });

  it('writes a case with the id "__proto__" like any other', async () => {
    await open({});
    await db.cases.put(caseOf('__proto__', 'Prototyp'));
    await db.boards.put(boardOf('constructor', '__proto__'));
    await drained();
    expect(caseDirs.get('__proto__')).toBe('quovra/prototyp--__proto_');
    expect(has('quovra/prototyp--__proto_/quovra.json')).toBe(true);
    expect(has('quovra/prototyp--__proto_/tablice/constructor.json')).toBe(true);
  });

  it('keeps the folder of a renamed case', async () => {
    const record = caseOf('c1', 'Stara');
    await open({ cases: [record] }, [['c1', 'quovra/stara--c1']]);
    await db.cases.put({ ...record, name: 'Nowa' });
    await drained();
    expect(JSON.parse(at('quovra/stara--c1/quovra.json')!).name).toBe('Nowa');
    expect(caseDirs.get('c1')).toBe('quovra/stara--c1');
  });

  it('answers caseDir from the map, places a stored case and knows no other', async () => {
    await open({}, [['z', externalCaseDir('z')]]);
    await db.cases.put(caseOf('nowa', 'Świeża'));
    expect(await mirror.caseDir('z')).toBe('~zewn/z');
    expect(await mirror.caseDir('nowa')).toBe('quovra/swieza--nowa');
    expect(caseDirs.get('nowa')).toBe('quovra/swieza--nowa');
    expect(await mirror.caseDir('brak')).toBeUndefined();
    expect(caseDirs.has('brak')).toBe(false);
  });
});

describe('deleting cases', () => {
  it('removes the whole folder of a case inside the root, with the records deleted with it', async () => {
    await open(
      { cases: [caseOf('c1'), caseOf('c2', 'Inna')], boards: [boardOf('b', 'c1')], images: [imageOf('i', 'c1')] },
      [
        ['c1', 'quovra/a--c1'],
        ['c2', 'quovra/b--c2'],
      ],
    );
    inner.putText(`${ROOT}/quovra/a--c1/notatki.txt`, 'obce');
    await drained();
    await dbDeleteCase('c1');
    await drained();
    expect([...inner.files.keys()].filter((path) => path.includes('a--c1'))).toEqual([]);
    expect(inner.dirs.has(`${ROOT}/quovra/a--c1`)).toBe(false);
    expect(caseDirs.has('c1')).toBe(false);
    expect(has('quovra/b--c2/quovra.json')).toBe(true);
    expect(statuses.at(-1)![0]).toBe('idle');
  });

  it.each([
    ['with its files', true, ['/inny dysk/Sprawa Z/moje.txt']],
    ['keeping its files', undefined, ['/inny dysk/Sprawa Z/moje.txt', '/inny dysk/Sprawa Z/quovra.json', '/inny dysk/Sprawa Z/tablice/b.json']],
  ])('deletes an outside case %s', async (_name, answer, left) => {
    await open({ cases: [caseOf('z', 'Zewnętrzna')], boards: [boardOf('b', 'z')] }, [['z', externalCaseDir('z')]]);
    inner.putText(`${OUTSIDE}/moje.txt`, 'pliki użytkownika');
    await drained();
    if (answer !== undefined) externalAnswers.set('z', answer);
    await dbDeleteCase('z');
    await drained();
    expect([...inner.files.keys()].filter((path) => path.startsWith(OUTSIDE)).sort()).toEqual(left);
    expect(externalDeleted).toEqual(['z']);
    expect(caseDirs.has('z')).toBe(false);
  });
});

describe('recordings', () => {
  async function openWithRecording() {
    const recording = mediaOf('n', 'c1');
    const boardOfOther = { ...boardOf('bD', 'c2'), elements: [newRecording({ x: 0, y: 0 }, { mediaId: 'n', kind: 'audio', title: '' })] };
    await open({ cases: [caseOf('c1'), caseOf('c2', 'Inna')], media: [recording], boards: [boardOfOther] }, [
      ['c1', 'quovra/a--c1'],
      ['z', externalCaseDir('z')],
      ['c2', 'quovra/b--c2'],
    ]);
    await drained();
    return recording;
  }

  it('moves the recording file with its record and never reads it', async () => {
    const recording = await openWithRecording();
    await db.media.put({ ...recording, caseId: 'c2' });
    await drained();
    expect(at('quovra/b--c2/nagrania/n.mp3')).toBe('bajty');
    expect(has('quovra/b--c2/nagrania/n.json')).toBe(true);
    expect(has('quovra/a--c1/nagrania/n.mp3')).toBe(false);
    expect(has('quovra/a--c1/nagrania/n.json')).toBe(false);
    expect(inner.calls.filter((call) => call.op === 'readBytes')).toEqual([]);
  });

  it('moves a recording out of a case deleted in the same batch before removing its folder', async () => {
    const recording = await openWithRecording();
    await db.transaction('rw', db.cases, db.media, async () => {
      await db.cases.delete('c1');
      await db.media.put({ ...recording, caseId: 'c2' });
    });
    await drained();
    expect(at('quovra/b--c2/nagrania/n.mp3')).toBe('bajty');
    expect(inner.dirs.has(`${ROOT}/quovra/a--c1`)).toBe(false);
  });

  it('stops waiting for a move once the recording is back in its case', async () => {
    const recording = await openWithRecording();
    inner.fail('rename', { path: `${ROOT}/quovra/a--c1/nagrania/n.mp3`, times: 1 });
    inner.fail('copy', { path: `${ROOT}/quovra/a--c1/nagrania/n.mp3`, times: 1 });
    await db.media.put({ ...recording, caseId: 'c2' });
    await vi.advanceTimersByTimeAsync(150);
    await until(() => mirror.queue.status() === 'error', 'błędu przeniesienia');
    await db.media.put(recording);
    await vi.advanceTimersByTimeAsync(3000);
    await until(() => mirror.queue.status() === 'idle', 'powrotu nagrania');
    statuses.length = 0;
    await db.transaction('rw', db.cases, db.media, async () => {
      await db.media.delete('n');
      await db.cases.delete('c1');
    });
    await drained();
    expect(statuses).toEqual([
      ['busy', undefined],
      ['idle', undefined],
    ]);
    expect(inner.dirs.has(`${ROOT}/quovra/a--c1`)).toBe(false);
  });

  it('copies the recording through a temporary file when it cannot be renamed', async () => {
    const recording = await openWithRecording();
    inner.fail('rename', { path: `${ROOT}/quovra/a--c1/nagrania/n.mp3`, times: 1, error: 'inny dysk' });
    const copies: string[][] = [];
    const copy = inner.copy.bind(inner);
    vi.spyOn(inner, 'copy').mockImplementation(async (from, to) => {
      copies.push([from, plainTmp(to)]);
      return copy(from, to);
    });
    await db.media.put({ ...recording, caseId: 'c2' });
    await drained();
    expect(copies).toEqual([[`${ROOT}/quovra/a--c1/nagrania/n.mp3`, `${ROOT}/quovra/b--c2/nagrania/n.mp3.tmp`]]);
    expect(at('quovra/b--c2/nagrania/n.mp3')).toBe('bajty');
    expect(has('quovra/a--c1/nagrania/n.mp3')).toBe(false);
    expect(leftoverTmp()).toEqual([]);
  });

  it('keeps the recording and its old record file when the move fails, and the old case until it succeeds', async () => {
    await openWithRecording();
    // The file is held for two attempts: the first batch and its retry.
    inner.fail('rename', { path: `${ROOT}/quovra/a--c1/nagrania/n.mp3`, times: 2, error: 'plik zajęty' });
    inner.fail('copy', { path: `${ROOT}/quovra/a--c1/nagrania/n.mp3`, times: 2, error: 'plik zajęty' });
    // The case deletion hands the recording to the case whose board uses it.
    await dbDeleteCase('c1');
    expect((await db.media.get('n'))!.caseId).toBe('c2');
    for (const attempt of [1, 2]) {
      await vi.advanceTimersByTimeAsync(attempt === 1 ? 150 : 3000);
      await until(() => statuses.filter(([status]) => status === 'error').length === attempt, `błędu ${attempt}`);
      // The toast leads with why the case is still there, then the move's own failure.
      const [status, failure] = statuses.at(-1)!;
      expect(status).toBe('error');
      expect(folderSaveFailedText(failure)).toBe(
        'Nie udało się zapisać zmian w folderze quovr: Nie przeniesiono jeszcze nagrania z usuwanych quovr do innych quovr — ponowię usunięcie: plik zajęty',
      );
      expect(at('quovra/a--c1/nagrania/n.mp3')).toBe('bajty');
      expect(has('quovra/a--c1/nagrania/n.json')).toBe(true);
      expect(has('quovra/a--c1/quovra.json')).toBe(true);
      expect(has('quovra/b--c2/nagrania/n.mp3')).toBe(false);
      expect(leftoverTmp()).toEqual([]);
      // Both keys wait: the recording's and the case's.
      expect(mirror.queue.pending()).toBe(2);
    }
    await vi.advanceTimersByTimeAsync(3000);
    await until(() => mirror.queue.status() === 'idle', 'przeniesienia');
    expect(at('quovra/b--c2/nagrania/n.mp3')).toBe('bajty');
    expect(has('quovra/b--c2/nagrania/n.json')).toBe(true);
    expect(inner.dirs.has(`${ROOT}/quovra/a--c1`)).toBe(false);
  });
});
