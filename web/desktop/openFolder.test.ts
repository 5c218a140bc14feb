import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import Dexie from 'dexie';
import type { Case } from '../model/boardRecords';
import { LocalDatabase } from '../model/localDatabase';
import { MAX_ELEMENT_SIZE } from '../model/limits';
import { MEDIA_CHUNK_SIZE } from '../model/mediaFiles';
import type { Place } from '../model/registryRecords';
import { resetBasemapsForTests } from '../model/basemaps';
import { externalCaseDir } from './caseFolders';
import { fileBytes, mediaRecord, OUTSIDE, putRecord, recordText, ROOT, sampleFolder, type SampleFolder } from './folderFixtures';
import { FolderGoneError } from './folderGone';
import { LOST_FOLDER_MESSAGE } from './folderTakeover';
import { MemoryFolderFs, tmpOf } from './memoryFolderFs';
import { openFolder, type OpenedFolder, type OpenFolderOptions } from './openFolder';
import { recordJson } from './recordJson';
import { FOLDER_TABLES } from './recordPaths';
import { rootManifestText } from './rootManifest';
import { RoutingFs } from './routingFs';

const MANIFEST = `${ROOT}/quovrant.json`;
const INSIDE = 'quovra/sprawa-wewnetrzna--c-wewn';

let memory: MemoryFolderFs;
let sample: SampleFolder;
let database: LocalDatabase;
let opened: OpenedFolder | null;
let counter = 0;

/** Writes the sample folder with a manifest naming its outside case. */
function writeSample(): void {
  const routing = new RoutingFs(memory, ROOT);
  routing.route('c-zewn', OUTSIDE);
  for (const table of FOLDER_TABLES) {
    for (const record of sample.tables[table]) {
      putRecord(memory, table, record as never, sample.caseDirs, (relative) => routing.resolve(`${ROOT}/${relative}`));
    }
  }
  memory.putText(MANIFEST, rootManifestText({ format: 1, app: 'Quovrant', caseFolders: new Map([['c-zewn', OUTSIDE]]) }));
}

async function open(options: Partial<OpenFolderOptions> = {}): Promise<OpenedFolder> {
  opened = await openFolder({ fs: memory, root: ROOT, db: database, grant: async (path) => path, ...options });
  return opened;
}

const writesSince = (from: number) =>
  memory.calls.slice(from).filter((call) => ['writeText', 'writeBytes', 'appendBytes', 'rename', 'remove', 'copy'].includes(call.op));

beforeEach(() => {
  resetBasemapsForTests(null);
  vi.stubGlobal('fetch', async () => new Response('', { status: 404 }));
  memory = new MemoryFolderFs(ROOT, OUTSIDE);
  sample = sampleFolder();
  database = new LocalDatabase(`open-folder-${(counter += 1)}`);
  opened = null;
});

afterEach(async () => {
  opened?.close();
  database.close();
  await Dexie.delete(database.name);
  vi.unstubAllGlobals();
  resetBasemapsForTests(null);
});

/** Bytes 0, 1, … 255, 0, 1, … of the given length, laid down by doubling copies (a callback per byte is slow on a busy machine). */
function countingBytes(length: number): Uint8Array<ArrayBuffer> {
  const bytes = new Uint8Array(length);
  for (let i = 0; i < Math.min(256, length); i += 1) bytes[i] = i;
  for (let filled = 256; filled < length; filled *= 2) bytes.copyWithin(filled, 0, filled);
  return bytes;
}

describe('openFolder', () => {
  it('fills the database with the folder, installs the mirror and rewrites nothing that is already right', async () => {
    writeSample();
    const before = memory.calls.length;
    const folder = await open();
    expect(folder.loaded.broken).toEqual([]);
    expect(folder.loaded.warnings).toEqual([]);
    expect(folder.missing).toEqual([]);
    expect([...folder.loaded.caseDirs]).toEqual([
      ['c-wewn', INSIDE],
      ['c-zewn', externalCaseDir('c-zewn')],
    ]);
    // The images' bytes come after the opening.
    await folder.images.settled();
    for (const table of FOLDER_TABLES) {
      expect((await database.table(table).toArray()).length, table).toBe(sample.tables[table].length);
    }
    expect(await folder.mirror.queue.drain()).toBe(true);
    expect(writesSince(before)).toEqual([]);

    // From now on a committed change reaches its file.
    const board = { ...sample.tables.boards[1], name: 'Zmieniona' };
    await database.boards.put(board);
    await vi.waitFor(() => expect(memory.text(`${OUTSIDE}/tablice/b-c-zewn.json`)).toBe(recordJson('boards', board)));
  });

  it('writes a fresh manifest into a folder without one before anything is read', async () => {
    const folder = await open();
    expect(memory.text(MANIFEST)).toBe(rootManifestText({ format: 1, app: 'Quovrant', caseFolders: new Map() }));
    const manifestWrite = memory.calls.findIndex((call) => call.op === 'rename' && tmpOf(MANIFEST).test(call.path));
    const firstRead = memory.calls.findIndex((call) => ['exists', 'list', 'readText'].includes(call.op) && call.path !== MANIFEST);
    expect(manifestWrite).toBeGreaterThanOrEqual(0);
    expect(manifestWrite).toBeLessThan(firstRead);
    expect(folder.manifest.caseFolders.size).toBe(0);
  });

  it('fails, loading nothing, when the fresh manifest cannot be written', async () => {
    writeSample();
    memory.files.delete(MANIFEST);
    await database.persons.put({ ...sample.tables.persons[0], id: 'z-bazy' });
    memory.fail('writeText', { path: tmpOf(MANIFEST), error: 'Brak miejsca na dysku' });
    await expect(open()).rejects.toBe('Brak miejsca na dysku');
    expect(await database.persons.toArray()).toEqual([expect.objectContaining({ id: 'z-bazy' })]);
  });

  it('reports an outside folder without its case file as missing, keeps it in the manifest, and loads the rest', async () => {
    writeSample();
    memory.files.delete(`${OUTSIDE}/quovra.json`);
    const folder = await open();
    expect(folder.missing).toEqual([{ caseId: 'c-zewn', path: OUTSIDE }]);
    expect(await database.cases.toCollection().primaryKeys()).toEqual(['c-wewn']);
    expect(await database.boards.toCollection().primaryKeys()).toEqual(['b-c-wewn']);
    expect([...folder.manifest.caseFolders]).toEqual([['c-zewn', OUTSIDE]]);
    await folder.mirror.queue.drain();
    expect(memory.text(MANIFEST)).toContain(OUTSIDE);
  });

  it.each([
    ['inside "quovra"', `${ROOT}/${INSIDE}`],
    ['the folder of an earlier entry', OUTSIDE],
  ])('passes over a manifest entry whose folder lies %s, keeping the case file in place and the entry', async (_label, folderPath) => {
    writeSample();
    const entries = new Map([
      ['c-zewn', OUTSIDE],
      ['c-kopia', folderPath],
    ]);
    memory.putText(MANIFEST, rootManifestText({ format: 1, app: 'Quovrant', caseFolders: entries }));
    const folder = await open();
    expect(folder.loaded.warnings).toEqual([`Pominięto folder quovr: ${folderPath}`]);
    expect(folder.loaded.broken).toEqual([]);
    expect(folder.missing).toEqual([]);
    expect(await database.cases.toCollection().primaryKeys()).toEqual(['c-wewn', 'c-zewn']);
    expect(memory.files.has(`${folderPath}/quovra.json`)).toBe(true);
    expect([...folder.manifest.caseFolders]).toEqual([...entries]);
  });

  it('makes places canonical against the served world, so converging does not clamp them to the built-in one', async () => {
    const wider = { basemaps: { main: { world: { minX: -9000, maxX: 9000, minY: -9000, maxY: 9000 }, sizePx: 8192, tileSize: 256, styles: [] } } };
    vi.stubGlobal('fetch', async () => new Response(JSON.stringify(wider), { status: 200 }));
    writeSample();
    const far: Place = { ...sample.tables.places[0], id: 'daleko', location: { basemap: 'main', point: { x: 8000, y: -8000 } } };
    putRecord(memory, 'places', far, sample.caseDirs);
    const text = memory.text(`${ROOT}/kartoteka/miejsca/daleko.json`);
    const folder = await open();
    expect((await database.places.get('daleko'))!.location!.point).toEqual({ x: 8000, y: -8000 });
    await folder.mirror.queue.drain();
    expect(memory.text(`${ROOT}/kartoteka/miejsca/daleko.json`)).toBe(text);
  });

  it('takes each accepted board through the entry point; a board only repaired keeps its file until it is changed', async () => {
    writeSample();
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const stored = sample.tables.boards[0];
    const tall = { id: 'tall', kind: 'note', x: 0, y: 0, width: 200, height: 1e9, rotation: 0, z: 1, text: '', font: 'caveat', color: '#fff6a8' };
    const path = `${ROOT}/${INSIDE}/tablice/${stored.id}.json`;
    memory.putText(path, recordText({ ...stored, elements: [tall], viewport: { x: 0, y: 0, scale: 1e9 } }));
    const text = memory.text(path);
    const folder = await open();
    expect(folder.loaded.broken).toEqual([]);
    expect([...folder.loaded.repairedOnly]).toEqual([stored.id]);
    const loaded = (await database.boards.get(stored.id))!;
    expect(loaded.elements).toEqual([{ ...tall, height: MAX_ELEMENT_SIZE }]);
    expect(loaded.viewport).toEqual({ x: 0, y: 0, scale: 1 });
    expect(warn).toHaveBeenCalledWith('Naprawiono tablicę przy wczytaniu (folder quovr)', expect.any(Array));
    await folder.mirror.queue.drain();
    expect(memory.text(path)).toBe(text);

    // The user's next change writes the board, repaired.
    await database.boards.put({ ...loaded, name: 'Zmieniona' });
    await vi.waitFor(() => expect(JSON.parse(memory.text(path)!)).toMatchObject({ name: 'Zmieniona', elements: [{ height: MAX_ELEMENT_SIZE }] }));
    warn.mockRestore();
  });

  it('writes back what the conversions changed', async () => {
    writeSample();
    const map = { ...sample.tables.maps[0], shapes: [{ id: 'mk', kind: 'marker', color: '#ff0000', point: { x: 1, y: 2 }, label: 'Skrytka', icon: 'pin', size: 1 }] };
    memory.putText(`${ROOT}/${INSIDE}/mapy/m-c-wewn.json`, recordText(map));
    const folder = await open();
    await folder.mirror.queue.drain();
    const place = JSON.parse(memory.text(`${ROOT}/kartoteka/miejsca/mk.json`)!);
    expect(place).toMatchObject({ id: 'mk', name: 'Skrytka' });
    expect(JSON.parse(memory.text(`${ROOT}/${INSIDE}/mapy/m-c-wewn.json`)!)).toMatchObject({ shapes: [], placeIds: ['mk'] });
  });
});

describe('OpenedFolder', () => {
  beforeEach(() => writeSample());

  it('makes an outside folder the case folder at once and waits for the manifest', async () => {
    const folder = await open();
    await folder.mirror.queue.drain();
    const held = memory.hold('rename', tmpOf(MANIFEST));
    const setting = folder.setCaseFolder('c-wewn', '/nowy/Sprawa W/');
    // Routed and placed before the manifest is written.
    expect(folder.loaded.caseDirs.get('c-wewn')).toBe(externalCaseDir('c-wewn'));
    expect(folder.fs.resolve(`${ROOT}/${externalCaseDir('c-wewn')}/mapy`)).toBe('/nowy/Sprawa W/mapy');
    let settled = false;
    void setting.then(() => (settled = true));
    await held.reached;
    expect(settled).toBe(false);
    held.release();
    await setting;
    expect(JSON.parse(memory.text(MANIFEST)!).caseFolders).toEqual({ 'c-zewn': OUTSIDE, 'c-wewn': '/nowy/Sprawa W/' });
    const board = { ...sample.tables.boards[0], name: 'Przeniesiona' };
    await database.boards.put(board);
    expect(await folder.mirror.queue.drain()).toBe(true);
    expect(memory.text('/nowy/Sprawa W/tablice/b-c-wewn.json')).toBe(recordJson('boards', board));
  });

  it.each([
    ['holds another case', '{"id": "inna"}', false],
    ['holds no JSON', 'zepsuty', false],
    ['holds the case', '{"id": "c-wewn", "name": "x"}', true],
  ])('relinks a case to a folder only when it %s', async (_label, caseFile, linked) => {
    memory.putText('/odnaleziony/quovra.json', caseFile);
    const folder = await open();
    const before = memory.text(MANIFEST);
    expect(await folder.relinkCase('c-wewn', '/odnaleziony')).toBe(linked);
    if (linked) expect(JSON.parse(memory.text(MANIFEST)!).caseFolders).toEqual({ 'c-zewn': OUTSIDE, 'c-wewn': '/odnaleziony' });
    else expect(memory.text(MANIFEST)).toBe(before);
    // Nothing is routed until the next start.
    expect(() => folder.fs.resolve(`${ROOT}/${externalCaseDir('c-wewn')}`)).toThrow();
    expect(folder.loaded.caseDirs.get('c-wewn')).toBe(INSIDE);
  });

  it('writes, finds and reads a recording file in its case folder, outside ones through their route', async () => {
    const folder = await open();
    const record = mediaRecord('c-zewn', { id: 'md-nowe', mime: 'video/mp4', kind: 'video' });
    const bytes = countingBytes(MEDIA_CHUNK_SIZE + 5);
    const progress: [number, number][] = [];
    await folder.writeMediaFile(record, new Blob([bytes]), (written, total) => progress.push([written, total]));
    expect(progress).toEqual([
      [MEDIA_CHUNK_SIZE, bytes.length],
      [bytes.length, bytes.length],
    ]);
    const sameBytes = (a: Uint8Array | undefined) => a !== undefined && Buffer.from(a).equals(Buffer.from(bytes));
    expect(sameBytes(memory.files.get(`${OUTSIDE}/nagrania/md-nowe.mp4`))).toBe(true);
    expect(folder.mediaFilePath(record)).toBe(`${OUTSIDE}/nagrania/md-nowe.mp4`);
    expect(await folder.hasMediaFile(record)).toBe(true);
    expect(sameBytes(await folder.readMediaBytes(record))).toBe(true);
    const loaded = sample.tables.media[0];
    expect(await folder.readMediaBytes(loaded)).toEqual(fileBytes(loaded.id));
  });

  it('places a case that has no folder yet when its first recording is written', async () => {
    const folder = await open();
    const fresh: Case = { id: 'c-nowa', name: 'Nowa sprawa', description: '', createdAt: 1, updatedAt: 1 };
    await database.cases.put(fresh);
    const record = mediaRecord('c-nowa');
    expect(folder.mediaFilePath(record)).toBeNull();
    expect(await folder.hasMediaFile(record)).toBe(false);
    await folder.writeMediaFile(record, new Blob([new Uint8Array([1, 2, 3])]));
    const dir = folder.loaded.caseDirs.get('c-nowa')!;
    expect(dir).toMatch(/^quovra\/nowa-sprawa--c-nowa/);
    expect(memory.files.get(`${ROOT}/${dir}/nagrania/md-c-nowa.mp3`)).toEqual(new Uint8Array([1, 2, 3]));
    expect(await folder.hasMediaFile(record)).toBe(true);
  });

  it('writes a recording into the outside folder chosen last, making its folders there before writing', async () => {
    const folder = await open();
    await folder.setCaseFolder('c-wewn', '/nowy/Pierwszy');
    await folder.writeMediaFile(mediaRecord('c-wewn', { id: 'md-1' }), new Blob([fileBytes('md-1')]));
    expect(memory.files.get('/nowy/Pierwszy/nagrania/md-1.mp3')).toEqual(fileBytes('md-1'));
    await folder.setCaseFolder('c-wewn', '/nowy/Drugi');
    const from = memory.calls.length;
    await folder.writeMediaFile(mediaRecord('c-wewn', { id: 'md-2' }), new Blob([fileBytes('md-2')]));
    expect(memory.files.get('/nowy/Drugi/nagrania/md-2.mp3')).toEqual(fileBytes('md-2'));
    const calls = memory.calls.slice(from).map((call) => `${call.op} ${call.path.replace(/\.[0-9a-f]{8}\.tmp$/, '.tmp')}`);
    expect(calls).toEqual([
      // The root is looked at first: it must still be the folder opened.
      'exists /dane/quovrant.json',
      'exists /dane/.quovrant.lock',
      'mkdir /nowy/Drugi/nagrania',
      'writeBytes /nowy/Drugi/nagrania/md-2.mp3.tmp',
      'appendBytes /nowy/Drugi/nagrania/md-2.mp3.tmp',
      'rename /nowy/Drugi/nagrania/md-2.mp3.tmp',
    ]);
  });

  it('writes a recording of a case stored again while its folder is being deleted into its folder made anew', async () => {
    const folder = await open();
    expect(await folder.mirror.queue.drain()).toBe(true);
    const caseRecord = sample.tables.cases.find((record) => record.id === 'c-wewn')!;
    const removal = memory.hold('remove', `${ROOT}/${INSIDE}`);
    await database.transaction('rw', database.tables, async () => {
      for (const table of FOLDER_TABLES) {
        for (const record of sample.tables[table]) {
          const owner = table === 'cases' ? (record as Case).id : (record as { caseId?: unknown }).caseId;
          if (owner === 'c-wewn') await database.table(table).delete((record as { id: string }).id);
        }
      }
    });
    await removal.reached;
    // The case comes back (an archive imported) and its recording is written while its old folder goes.
    await database.cases.put(caseRecord);
    const record = mediaRecord('c-wewn', { id: 'md-z-kopii' });
    const writing = folder.writeMediaFile(record, new Blob([fileBytes(record.id)]));
    for (let turn = 0; turn < 50; turn += 1) await new Promise((done) => setImmediate(done));
    removal.release();
    await writing;
    await database.media.put(record);
    expect(await folder.mirror.queue.drain()).toBe(true);
    expect(folder.loaded.caseDirs.get('c-wewn')).toBe(INSIDE);
    expect(memory.files.get(`${ROOT}/${INSIDE}/nagrania/md-z-kopii.mp3`)).toEqual(fileBytes(record.id));
    expect(JSON.parse(memory.text(`${ROOT}/${INSIDE}/nagrania/md-z-kopii.json`)!).id).toBe(record.id);
    expect(JSON.parse(memory.text(`${ROOT}/${INSIDE}/quovra.json`)!).id).toBe('c-wewn');
    expect(await folder.hasMediaFile(record)).toBe(true);
  });

  it('writes nothing once another window took the folder: no recording, no case folder, no relinked case', async () => {
    const folder = await open();
    expect(await folder.mirror.queue.drain()).toBe(true);
    memory.putText('/odnaleziony/quovra.json', '{"id": "c-wewn", "name": "x"}');
    folder.mirror.queue.disable();
    const from = memory.calls.length;
    const manifest = memory.text(MANIFEST);
    for (const attempt of [
      () => folder.writeMediaFile(mediaRecord('c-wewn', { id: 'md-po' }), new Blob([fileBytes('md-po')])),
      () => folder.setCaseFolder('c-wewn', '/nowy/Sprawa W'),
      () => folder.relinkCase('c-wewn', '/odnaleziony'),
    ]) {
      await expect(attempt()).rejects.toThrow(LOST_FOLDER_MESSAGE);
    }
    expect(writesSince(from)).toEqual([]);
    expect(memory.text(MANIFEST)).toBe(manifest);
    expect(folder.loaded.caseDirs.get('c-wewn')).toBe(INSIDE);
  });

  it.each([
    ['writeMediaFile', (folder: OpenedFolder) => folder.writeMediaFile(mediaRecord('c-brak'), new Blob([])), 'Brak quovr c-brak'],
    ['readMediaBytes', (folder: OpenedFolder) => folder.readMediaBytes(mediaRecord('c-brak')), 'Brak katalogu quovr c-brak'],
  ])('%s of a recording whose case does not exist fails', async (_label, call, message) => {
    const folder = await open();
    await expect(call(folder)).rejects.toThrow(message);
    expect(folder.mediaFilePath(mediaRecord('c-brak'))).toBeNull();
    expect(await folder.hasMediaFile(mediaRecord('c-brak'))).toBe(false);
  });

  it('gives false for a recording file whose check fails', async () => {
    const folder = await open();
    memory.fail('exists', { path: /nagrania/ });
    expect(await folder.hasMediaFile(sample.tables.media[0])).toBe(false);
  });

  it('drops an outside case deleted with its files kept from the manifest', async () => {
    const folder = await open({ deleteExternalFiles: async () => false });
    await folder.mirror.queue.drain();
    await database.transaction('rw', [database.cases, database.boards], async () => {
      await database.cases.delete('c-zewn');
      await database.boards.delete('b-c-zewn');
    });
    expect(await folder.mirror.queue.drain()).toBe(true);
    await vi.waitFor(() => expect(JSON.parse(memory.text(MANIFEST)!)).toEqual({ format: 1, app: 'Quovrant' }));
    expect(memory.files.has(`${OUTSIDE}/tablice/b-c-zewn.json`)).toBe(true);
  });

  it.each([
    ['renamed away', async () => memory.rename(ROOT, `${ROOT}-gdzie-indziej`), async () => memory.rename(`${ROOT}-gdzie-indziej`, ROOT)],
    [
      'gone with an empty folder left in its place (a mount point)',
      async () => {
        const away = new MemoryFolderFs();
        for (const dir of memory.dirs) if (dir.startsWith(`${ROOT}/`)) away.dirs.add(dir);
        for (const [path, bytes] of memory.files) if (path.startsWith(`${ROOT}/`)) away.files.set(path, bytes);
        await memory.remove(ROOT, { recursive: true });
        await memory.mkdir(ROOT);
        return away;
      },
      async (away: MemoryFolderFs | void) => {
        for (const dir of away!.dirs) memory.dirs.add(dir);
        for (const [path, bytes] of away!.files) memory.files.set(path, bytes);
      },
    ],
  ])('writes nothing anywhere while the root is %s, and writes what waited once it is back', async (_label, leave, back) => {
    const statuses: [string, unknown][] = [];
    const folder = await open({ onStatus: (status, error) => statuses.push([status, error]) });
    expect(await folder.mirror.queue.drain()).toBe(true);
    const gone = await leave();
    const before = new Set([...memory.files.keys(), ...memory.dirs]);
    const board = { ...sample.tables.boards[0], name: 'Zmieniona bez folderu' };
    await database.boards.put(board);
    await database.persons.put({ ...sample.tables.persons[0], id: 'p-nowa', firstName: 'Nowa' });
    expect(await folder.mirror.queue.drain(300)).toBe(false);
    await expect(
      folder.writeMediaFile(mediaRecord('c-wewn', { id: 'md-bez' }), new Blob([fileBytes('md-bez')])),
    ).rejects.toBeInstanceOf(FolderGoneError);
    await expect(folder.relinkCase('c-zewn', OUTSIDE)).rejects.toBeInstanceOf(FolderGoneError);
    // Nothing made where the root stood, nor anywhere else.
    expect(new Set([...memory.files.keys(), ...memory.dirs])).toEqual(before);
    const [status, error] = statuses.at(-1)!;
    expect(status).toBe('error');
    expect(error).toBeInstanceOf(FolderGoneError);
    expect((error as Error).message).toBe(
      `Nie ma folderu quovr: ${ROOT} (np. odłączony dysk albo zmieniona nazwa folderu). Zmiany zostają w tym oknie i zostaną zapisane, gdy folder wróci.`,
    );
    await back(gone);
    expect(await folder.mirror.queue.drain()).toBe(true);
    expect(statuses.at(-1)![0]).toBe('idle');
    expect(memory.text(`${ROOT}/${INSIDE}/tablice/b-c-wewn.json`)).toBe(recordJson('boards', board));
    expect(JSON.parse(memory.text(`${ROOT}/kartoteka/osoby/p-nowa.json`)!).firstName).toBe('Nowa');
  });

  it('stops mirroring when closed; what was queued waits for a drain', async () => {
    const folder = await open({ timings: { idleMs: 0, maxWaitMs: 0 } });
    await folder.mirror.queue.drain();
    const queued = { ...sample.tables.persons[0], firstName: 'Przed zamknięciem' };
    await database.persons.put(queued);
    folder.close();
    opened = null;
    // Not seen any more: the queue keeps only the change made before closing, and writes nothing by itself.
    await database.persons.put({ ...sample.tables.persons[0], id: 'p-po', firstName: 'Po zamknięciu' });
    expect(folder.mirror.queue.pending()).toBe(1);
    expect(memory.text(`${ROOT}/kartoteka/osoby/p1.json`)).toBe(recordJson('persons', sample.tables.persons[0]));
    expect(await folder.mirror.queue.drain()).toBe(true);
    expect(JSON.parse(memory.text(`${ROOT}/kartoteka/osoby/p1.json`)!).firstName).toBe('Przed zamknięciem');
    expect(memory.files.has(`${ROOT}/kartoteka/osoby/p-po.json`)).toBe(false);
  });
});
