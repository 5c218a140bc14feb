import { beforeEach, describe, expect, it } from 'vitest';
import type { Board, Case } from '../model/boardRecords';
import type { ImageRecord, MapDocument } from '../model/registryRecords';
import { newNote } from '../model/elementFactories';
import { externalCaseDir } from './caseFolders';
import { fileBytes, mediaRecord, putRecord, recordText, ROOT, sampleSetup, type SampleSetup } from './folderFixtures';
import { QUARANTINE_DIR, quarantineName } from './folderReader';
import type { FolderTables } from './folderTables';
import { readFolderImages } from './imageFill';
import { loadFolder } from './loadFolder';
import { recordJson } from './recordJson';
import { FOLDER_TABLES, type FolderTable } from './recordPaths';

const INSIDE = 'quovra/sprawa-wewnetrzna--c-wewn';
const OUT = externalCaseDir('c-zewn');
const EXTRA = [OUT];

let setup: SampleSetup;

beforeEach(() => {
  setup = sampleSetup();
});

/** The folder read, its images' bytes too, as the opening and the image fill after it read them. */
async function load() {
  const loaded = await loadFolder(setup.fs, ROOT, { extraCaseDirs: EXTRA });
  const images = await readFolderImages(setup.fs, ROOT, loaded.images);
  return { ...loaded, tables: { ...loaded.tables, images: images.records }, warnings: [...loaded.warnings, ...images.warnings] };
}
/** The real path of a path relative to the root, an outside case folder's through its route. */
const real = (relative: string) => setup.fs.resolve(`${ROOT}/${relative}`);
const quarantined = (relative: string, attempt = 1) => `${ROOT}/${QUARANTINE_DIR}/${quarantineName(relative, attempt)}`;
const put = (relative: string, text: string) => setup.memory.putText(real(relative), text);
const drop = (relative: string) => setup.memory.files.delete(real(relative));
const boardOf = (caseId: string) => setup.tables.boards.find((board) => board.caseId === caseId)!;

/** The tables with every image's blob replaced by its bytes and type. */
async function comparable(tables: FolderTables) {
  const images = await Promise.all(
    tables.images.map(async ({ blob, ...rest }: ImageRecord) => ({
      ...rest,
      bytes: [...new Uint8Array(await blob.arrayBuffer())],
      type: blob.type,
    })),
  );
  return { ...tables, images };
}

type Ids = Record<FolderTable, string[]>;
const idsOf = (tables: FolderTables): Ids =>
  Object.fromEntries(FOLDER_TABLES.map((table) => [table, tables[table].map((r) => ('id' in r ? r.id : r.key))])) as Ids;

function idsWithout(removed: Partial<Record<FolderTable, string[]>>): Ids {
  const all = idsOf(setup.tables);
  for (const [table, gone] of Object.entries(removed) as [FolderTable, string[]][]) {
    all[table] = all[table].filter((id) => !gone.includes(id));
  }
  return all;
}

describe('loadFolder', () => {
  it('reads every table, an outside case through its route, and knows where each case lives', async () => {
    const loaded = await load();
    expect(loaded.broken).toEqual([]);
    expect(loaded.warnings).toEqual([]);
    expect(await comparable(loaded.tables)).toEqual(await comparable(setup.tables));
    expect([...loaded.caseDirs]).toEqual([
      ['c-wewn', INSIDE],
      ['c-zewn', OUT],
    ]);
  });

  it.each<[string, () => void, string[], Partial<Record<FolderTable, string[]>>]>([
    ['a file that is not JSON', () => put(`${INSIDE}/tablice/b-c-wewn.json`, '{"id": "b-c-wewn",'), [`${INSIDE}/tablice/b-c-wewn.json`], { boards: ['b-c-wewn'] }],
    [
      'a record the schema refuses',
      () => put(`${INSIDE}/tablice/b-c-wewn.json`, recordText({ ...boardOf('c-wewn'), viewport: { x: 0, y: 0, scale: 0 } })),
      [`${INSIDE}/tablice/b-c-wewn.json`],
      { boards: ['b-c-wewn'] },
    ],
    [
      'a valid board under a name that is not its escaped id',
      () => {
        put(`${INSIDE}/tablice/inna.json`, recordText(boardOf('c-wewn')));
        drop(`${INSIDE}/tablice/b-c-wewn.json`);
      },
      [`${INSIDE}/tablice/inna.json`],
      { boards: ['b-c-wewn'] },
    ],
    [
      "a board of another case in this case's folder",
      () => put(`${INSIDE}/tablice/b-obca.json`, recordText({ ...boardOf('c-zewn'), id: 'b-obca' })),
      [`${INSIDE}/tablice/b-obca.json`],
      {},
    ],
    [
      'a repeated id: the file read first wins',
      () => put(`${OUT}/tablice/b-c-wewn.json`, recordText({ ...boardOf('c-wewn'), caseId: 'c-zewn' })),
      [`${OUT}/tablice/b-c-wewn.json`],
      {},
    ],
    ['an image record without its image file', () => drop(`${INSIDE}/zdjecia/img-c-wewn.png`), [`${INSIDE}/zdjecia/img-c-wewn.json`], { images: ['img-c-wewn'] }],
    [
      'the image file of a refused image record goes with it',
      () => put(`${INSIDE}/zdjecia/img-c-wewn.json`, '[]'),
      [`${INSIDE}/zdjecia/img-c-wewn.json`, `${INSIDE}/zdjecia/img-c-wewn.png`],
      { images: ['img-c-wewn'] },
    ],
    [
      'a registry image that names a case',
      () => put('kartoteka/zdjecia/img-kartoteka.json', recordJson('images', { ...setup.tables.images[2], caseId: 'c-wewn' })),
      ['kartoteka/zdjecia/img-kartoteka.json', 'kartoteka/zdjecia/img-kartoteka.png'],
      { images: ['img-kartoteka'] },
    ],
    [
      'a recording of another case',
      () => put(`${OUT}/nagrania/md-obce.json`, recordText(mediaRecord('c-wewn', { id: 'md-obce' }))),
      [`${OUT}/nagrania/md-obce.json`],
      {},
    ],
    ['a person without a first name field', () => put('kartoteka/osoby/p1.json', '{"id": "p1"}'), ['kartoteka/osoby/p1.json'], { persons: ['p1'] }],
    ['a settings file without a key', () => put('ustawienia/bts.json', '{"value": 1}'), ['ustawienia/bts.json'], { settings: ['bts'] }],
  ])('quarantines %s', async (_label, damage, broken, removed) => {
    damage();
    const before = new Map(broken.map((relative) => [relative, setup.memory.files.get(real(relative))]));
    const loaded = await load();
    expect(loaded.broken).toEqual(broken);
    expect(loaded.warnings).toEqual([]);
    expect(idsOf(loaded.tables)).toEqual(idsWithout(removed));
    for (const relative of broken) {
      expect(setup.memory.files.has(real(relative)), relative).toBe(false);
      expect(setup.memory.files.get(quarantined(relative)), relative).toEqual(before.get(relative));
    }
  });

  it('quarantines after the names already taken in the quarantine folder', async () => {
    const relative = `${INSIDE}/tablice/b-c-wewn.json`;
    expect(quarantineName(relative, 3)).toBe('3__quovra__sprawa-wewnetrzna--c-wewn__tablice__b-c-wewn.json');
    put(relative, 'zepsuty');
    setup.memory.putText(quarantined(relative, 1), 'pierwszy');
    setup.memory.putText(quarantined(relative, 2), 'drugi');
    await load();
    expect(setup.memory.text(quarantined(relative, 3))).toBe('zepsuty');
    expect(setup.memory.text(quarantined(relative, 1))).toBe('pierwszy');
    expect(setup.memory.text(quarantined(relative, 2))).toBe('drugi');
  });

  it.each([
    ['a later folder in "quovra"', 'quovra/zz-kopia', 'c-wewn', INSIDE],
    ['an earlier folder in "quovra"', 'quovra/aa-kopia', 'c-wewn', 'quovra/aa-kopia'],
    ['an outside folder', OUT, 'c-wewn', INSIDE],
  ])('of two case folders with one case id, the first in reading order wins: a copy in %s', async (_label, copy, caseId, winner) => {
    const original = setup.tables.cases.find((record) => record.id === caseId)!;
    const copyBoard = { ...boardOf('c-wewn'), id: 'b-kopii' };
    put(`${copy}/quovra.json`, recordText({ ...original, name: 'Kopia' }));
    put(`${copy}/tablice/b-kopii.json`, recordText(copyBoard));
    const loser = winner === INSIDE ? copy : INSIDE;
    const loaded = await load();
    expect(loaded.broken).toEqual([`${loser}/quovra.json`]);
    expect(loaded.caseDirs.get(caseId)).toBe(winner);
    expect(loaded.tables.cases.filter((record) => record.id === caseId)).toHaveLength(1);
    // The losing folder's other files are neither read nor moved.
    const boardIds = loaded.tables.boards.map((board) => board.id);
    expect(boardIds.includes('b-kopii')).toBe(winner === copy);
    expect(boardIds.includes('b-c-wewn')).toBe(winner === INSIDE);
    expect(setup.memory.files.has(real(`${loser}/tablice/${loser === copy ? 'b-kopii' : 'b-c-wewn'}.json`))).toBe(true);
  });

  it('passes over a folder without a case file and one whose case file cannot be read, touching neither', async () => {
    put('quovra/bez-sprawy/tablice/x.json', 'cokolwiek');
    put('quovra/nieczytelna/quovra.json', recordText({ ...setup.tables.cases[0], id: 'c-n' }));
    put('quovra/nieczytelna/tablice/y.json', 'cokolwiek');
    setup.memory.fail('readText', { path: real('quovra/nieczytelna/quovra.json') });
    const files = new Map(setup.memory.files);
    const loaded = await load();
    expect(loaded.broken).toEqual([]);
    expect(loaded.warnings).toEqual(['Nie można odczytać pliku: quovra/nieczytelna/quovra.json']);
    expect(idsOf(loaded.tables)).toEqual(idsWithout({}));
    expect(setup.memory.files).toEqual(files);
  });

  it('reads a file again after one failed read', async () => {
    setup.memory.fail('readText', { path: real(`${INSIDE}/tablice/b-c-wewn.json`), times: 1 });
    const loaded = await load();
    expect(loaded.warnings).toEqual([]);
    expect(idsOf(loaded.tables)).toEqual(idsWithout({}));
  });

  it.each<[string, () => void, string[], Partial<Record<FolderTable, string[]>>]>([
    [
      'a record file that cannot be read twice',
      () => setup.memory.fail('readText', { path: real(`${INSIDE}/mapy/m-c-wewn.json`) }),
      [`Nie można odczytać pliku: ${INSIDE}/mapy/m-c-wewn.json`],
      { maps: ['m-c-wewn'] },
    ],
    [
      'a record file whose reads and existence check fail',
      () => {
        setup.memory.fail('readText', { path: real(`${INSIDE}/mapy/m-c-wewn.json`) });
        setup.memory.fail('exists', { path: real(`${INSIDE}/mapy/m-c-wewn.json`) });
      },
      [`Nie można odczytać pliku: ${INSIDE}/mapy/m-c-wewn.json`],
      { maps: ['m-c-wewn'] },
    ],
    [
      'an image record that cannot be read (its image file stays)',
      () => setup.memory.fail('readText', { path: real(`${OUT}/zdjecia/img-c-zewn.json`) }),
      [`Nie można odczytać pliku: ${OUT}/zdjecia/img-c-zewn.json`],
      { images: ['img-c-zewn'] },
    ],
    [
      'an image file that cannot be read (both files stay)',
      () => setup.memory.fail('readBytes', { path: real(`${OUT}/zdjecia/img-c-zewn.png`) }),
      [`Nie można odczytać pliku: ${OUT}/zdjecia/img-c-zewn.png`],
      { images: ['img-c-zewn'] },
    ],
    [
      'a folder that cannot be listed',
      () => setup.memory.fail('list', { path: real(`${OUT}/osie`) }),
      [`Nie można odczytać katalogu: ${OUT}/osie`],
      { timelines: ['t-c-zewn'] },
    ],
    [
      'a folder whose existence cannot be told',
      () => setup.memory.fail('exists', { path: `${ROOT}/kartoteka/miejsca` }),
      ['Nie można odczytać katalogu: kartoteka/miejsca'],
      { places: ['pl1'] },
    ],
  ])('warns of %s and leaves every file where it is', async (_label, damage, warnings, removed) => {
    damage();
    const files = new Map(setup.memory.files);
    const loaded = await load();
    expect(loaded.warnings).toEqual(warnings);
    expect(loaded.broken).toEqual([]);
    expect(idsOf(loaded.tables)).toEqual(idsWithout(removed));
    expect(setup.memory.files).toEqual(files);
  });

  it('passes silently over a file that vanished while it was read', async () => {
    const path = real('kartoteka/osoby/p1.json');
    const held = setup.memory.hold('readText', path);
    const loading = load();
    await held.reached;
    setup.memory.files.delete(path);
    held.release();
    const loaded = await loading;
    expect(loaded.warnings).toEqual([]);
    expect(loaded.broken).toEqual([]);
    expect(idsOf(loaded.tables)).toEqual(idsWithout({ persons: ['p1'] }));
  });

  it('fails when the existence check after a refused image record fails', async () => {
    put(`${INSIDE}/zdjecia/img-c-wewn.json`, 'zepsuty');
    setup.memory.fail('exists', { path: real(`${INSIDE}/zdjecia/img-c-wewn.json`) });
    await expect(load()).rejects.toBe('exists zawiódł');
  });

  it('removes leftover temporary files in recording folders only; elsewhere they are not read', async () => {
    const board = { ...boardOf('c-wewn'), id: 'b-tmp' };
    put(`${INSIDE}/nagrania/md-c-wewn.mp3.tmp`, 'pół nagrania');
    put(`${INSIDE}/tablice/b-tmp.json.tmp`, recordText(board));
    put(`${INSIDE}/tablice/b-tmp.tmp`, recordText(board));
    const loaded = await load();
    expect(setup.memory.files.has(real(`${INSIDE}/nagrania/md-c-wewn.mp3.tmp`))).toBe(false);
    expect(setup.memory.files.has(real(`${INSIDE}/tablice/b-tmp.json.tmp`))).toBe(true);
    expect(setup.memory.files.has(real(`${INSIDE}/tablice/b-tmp.tmp`))).toBe(true);
    expect(loaded.broken).toEqual([]);
    expect(idsOf(loaded.tables)).toEqual(idsWithout({}));
  });
});

describe('loadFolder conversions', () => {
  const STAY = Date.UTC(2024, 4, 1, 12, 0);

  /** A marker on the inside case's map, and a note whose dated tag names a person and that marker. */
  function legacyRecords(): void {
    const map: MapDocument = {
      ...setup.tables.maps[0],
      shapes: [{ id: 'mk1', kind: 'marker', color: '#ff0000', point: { x: 300, y: 2100 }, label: 'Kryjówka', icon: 'pin', size: 1 }],
    };
    const note = { ...newNote({ x: 0, y: 0 }, 'caveat'), id: 'n1', text: 'Widziany', mentions: ['p1'], places: ['mk1'], times: [STAY] };
    const board: Board = { ...boardOf('c-wewn'), elements: [note] };
    putRecord(setup.memory, 'maps', map, setup.caseDirs, real);
    putRecord(setup.memory, 'boards', board, setup.caseDirs, real);
  }

  it('turns markers into places, then dated tags into events when the folder has no case event, and strips the tags', async () => {
    legacyRecords();
    for (const event of setup.tables.events) drop(`${setup.caseDirs.get(event.caseId)}/wydarzenia/${event.id}.json`);
    const loaded = await load();
    const place = loaded.tables.places.find((candidate) => candidate.id === 'mk1');
    expect(place).toMatchObject({ name: 'Kryjówka', location: { basemap: 'main' } });
    const map = loaded.tables.maps.find((candidate) => candidate.id === 'm-c-wewn')!;
    expect(map.shapes).toEqual([]);
    expect(map.placeIds).toContain('mk1');
    expect(loaded.tables.events).toEqual([
      expect.objectContaining({ caseId: 'c-wewn', start: STAY, placeId: 'mk1', personIds: ['p1'], title: 'Widziany' }),
    ]);
    const note = loaded.tables.boards.find((board) => board.id === 'b-c-wewn')!.elements[0];
    expect(note).not.toHaveProperty('times');
  });

  it('makes no events from dated tags once the folder holds a case event, and strips the tags all the same', async () => {
    legacyRecords();
    const loaded = await load();
    expect(loaded.tables.events.map((event) => event.id)).toEqual(['ev-c-wewn', 'ev-c-zewn']);
    const note = loaded.tables.boards.find((board) => board.id === 'b-c-wewn')!.elements[0];
    expect(note).toMatchObject({ mentions: ['p1'], places: ['mk1'] });
    expect(note).not.toHaveProperty('times');
  });
});

describe('loadFolder mends', () => {
  it('quarantines a file of an outside folder on another file system by copying it and removing the source', async () => {
    const relative = `${OUT}/tablice/b-c-zewn.json`;
    put(relative, 'zepsuty');
    setup.memory.fail('rename', { path: real(relative), error: 'Nie udało się przenieść: niedozwolone łącze między urządzeniami' });
    const loaded = await load();
    expect(loaded.broken).toEqual([relative]);
    expect(setup.memory.files.has(real(relative))).toBe(false);
    expect(setup.memory.text(quarantined(relative))).toBe('zepsuty');
  });

  it('leaves the file in place, and nothing in the quarantine folder, when neither rename nor copy can move it', async () => {
    const relative = `${OUT}/tablice/b-c-zewn.json`;
    put(relative, 'zepsuty');
    setup.memory.fail('rename');
    // A copy cut short leaves part of the file behind.
    const copy = setup.memory.copy.bind(setup.memory);
    setup.memory.copy = async (from, to) => {
      await copy(from, to);
      setup.memory.files.set(to, new Uint8Array([1]));
      throw 'copy zawiódł';
    };
    const loaded = await load();
    expect(loaded.broken).toEqual([relative]);
    expect(setup.memory.text(real(relative))).toBe('zepsuty');
    expect([...setup.memory.files.keys()].filter((path) => path.includes(QUARANTINE_DIR))).toEqual([]);
  });

  it.each([
    ['the file named after the key is read first', ['bts.json', 'bts (kopia).json'], 'bts.json'],
    ['the file named after the key is read last', ['bts.json', 'bts 2.json'], 'bts.json'],
    ['no file is named after the key: the last read wins', ['bts (a).json', 'bts (b).json'], 'bts (b).json'],
  ])('keeps one settings record of a key when %s, and moves none aside', async (_label, names, winner) => {
    drop('ustawienia/bts.json');
    for (const name of names) put(`ustawienia/${name}`, JSON.stringify({ key: 'bts', value: name, extra: 1 }));
    const loaded = await load();
    expect(loaded.tables.settings).toEqual([{ key: 'bts', value: winner }]);
    expect(loaded.broken).toEqual([]);
    for (const name of names) expect(setup.memory.files.has(real(`ustawienia/${name}`))).toBe(true);
  });

  it.each(['Sprawa.', 'a:b', 'a\\b', 'a*b'])('does not read the case folder %j, which could never be written back, and warns', async (name) => {
    const folder = `quovra/${name}`;
    const caseRecord: Case = { ...setup.tables.cases[0], id: 'c-zla' };
    put(`${folder}/quovra.json`, recordText(caseRecord));
    put(`${folder}/tablice/zepsuta.json`, 'zepsuty');
    const files = new Map(setup.memory.files);
    const loaded = await load();
    expect(loaded.warnings).toEqual([`Niebezpieczna ścieżka sprawy: ${folder}`]);
    expect(loaded.broken).toEqual([]);
    expect(idsOf(loaded.tables)).toEqual(idsWithout({}));
    expect(setup.memory.files).toEqual(files);
  });

  describe('a recording whose move between cases was cut short', () => {
    // The recording moved from the outside case to the inside one: its
    // record is in both folders and its file in one of them.
    function twoRecords(fileIn: 'old' | 'new' | 'both' | 'none'): void {
      const moved = mediaRecord('c-wewn', { id: 'md-c-zewn' });
      putRecord(setup.memory, 'media', moved, setup.caseDirs, real);
      if (fileIn === 'old' || fileIn === 'none') drop(`${INSIDE}/nagrania/md-c-zewn.mp3`);
      if (fileIn === 'new' || fileIn === 'none') drop(`${OUT}/nagrania/md-c-zewn.mp3`);
    }

    it.each([
      ['only beside the old record', 'old', 'c-zewn', `${INSIDE}/nagrania/md-c-zewn.json`],
      ['only beside the new record', 'new', 'c-wewn', `${OUT}/nagrania/md-c-zewn.json`],
      ['beside both', 'both', 'c-wewn', `${OUT}/nagrania/md-c-zewn.json`],
      ['beside neither', 'none', 'c-wewn', `${OUT}/nagrania/md-c-zewn.json`],
    ] as const)('with its file %s keeps the record that finds it, else the first', async (_label, fileIn, caseId, loser) => {
      twoRecords(fileIn);
      const loaded = await load();
      expect(loaded.tables.media.filter((record) => record.id === 'md-c-zewn')).toEqual([expect.objectContaining({ caseId })]);
      expect(loaded.broken).toEqual([loser]);
      expect(setup.memory.files.has(quarantined(loser))).toBe(true);
      expect(idsOf(loaded.tables).media).toEqual(['md-c-wewn', 'md-c-zewn']);
    });
  });

  it('bytes of a loaded image are the image file, typed by the record', async () => {
    const loaded = await load();
    const image = loaded.tables.images.find((record) => record.id === 'img-kartoteka')!;
    expect(new Uint8Array(await image.blob.arrayBuffer())).toEqual(fileBytes('img-kartoteka'));
    expect(image.blob.type).toBe('image/png');
  });
});
