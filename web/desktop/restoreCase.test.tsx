// @vitest-environment jsdom
// A case restored from its archive over the desktop start-up and an
// in-memory storage folder: exported, deleted (the case folder goes), then
// imported back with the same ids, so into a folder of the same name.
import { Blob as NodeBlob } from 'node:buffer';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { Board, Case } from '../model/boardRecords';
import { dbDeleteCase } from '../model/caseDeletion';
import { newPhoto, newRecording } from '../model/elementFactories';
import { db } from '../model/localDatabase';
import { storeMediaFile } from '../model/mediaFiles';
import { newBoard, newCase } from '../model/recordFactories';
import type { ImageRecord, MediaRecord } from '../model/registryRecords';
import { workspaceStore } from '../model/workspaceStore';
import { exportCasesArchive } from '../exchange/archiveGatherers';
import { importAndReport } from '../exchange/importAndReport';
import { importArchive } from '../exchange/importArchive';
import { readArchive } from '../exchange/readArchive';
import { defaultCaseDir } from './caseFolders';
import { desktopTestBeds, ROOT, type DesktopTestBed } from './desktopTestBed';
import { fileBytes } from './folderFixtures';

const makeBed = desktopTestBeds();

// jsdom's blobs cannot give their bytes, and a recording is written from its blob's slices.
beforeEach(() => vi.stubGlobal('Blob', NodeBlob));

async function started(bed: DesktopTestBed): Promise<DesktopTestBed> {
  await bed.start();
  await bed.workspace.getState().init();
  expect(await bed.session!.opened!.mirror.queue.drain()).toBe(true);
  return bed;
}

const drained = async (bed: DesktopTestBed) => expect(await bed.session!.opened!.mirror.queue.drain()).toBe(true);

/**
 * The files of the case folder, by path below it: a record file as its
 * record (an imported image has no creation time), any other file as its bytes.
 */
function caseFiles(bed: DesktopTestBed, dir: string): Map<string, unknown> {
  const prefix = `${ROOT}/${dir}/`;
  const contents = (path: string, bytes: Uint8Array): unknown => {
    if (!path.endsWith('.json')) return [...bytes];
    const record = JSON.parse(new TextDecoder().decode(bytes)) as Record<string, unknown>;
    if (path.startsWith('zdjecia/')) delete record.createdAt;
    return record;
  };
  return new Map(
    [...bed.memory.files]
      .filter(([path]) => path.startsWith(prefix))
      .map(([path, bytes]) => [path.slice(prefix.length), contents(path.slice(prefix.length), bytes)] as const)
      .sort(([a], [b]) => (a < b ? -1 : 1)),
  );
}

/** A case whose board holds a photo card and a recording card, the recording's bytes in its case folder. */
async function caseWithMedia(): Promise<{ record: Case; image: ImageRecord; media: MediaRecord; recordingBytes: Uint8Array }> {
  const record: Case = { ...newCase('Przesłuchanie'), id: 'sprawa-z-kopii' };
  const image: ImageRecord = {
    id: 'zdjecie',
    caseId: record.id,
    blob: new Blob([fileBytes('zdjecie', 64)], { type: 'image/png' }),
    mime: 'image/png',
    width: 4,
    height: 3,
    name: 'zdjecie.png',
    createdAt: 1,
  };
  const media: MediaRecord = {
    id: 'nagranie',
    caseId: record.id,
    kind: 'video',
    mime: 'video/webm',
    name: 'nagranie-z-monitoringu.webm',
    size: 300,
    duration: 2,
    posterImageId: null,
    createdAt: 2,
  };
  const board: Board = {
    ...newBoard(record.id, 'Tablica'),
    id: 'tablica',
    elements: [
      { ...newPhoto({ x: 0, y: 0 }, image.id, 4, 3), id: 'karta-zdjecia' },
      { ...newRecording({ x: 400, y: 0 }, { mediaId: media.id, kind: 'video', title: 'Monitoring' }), id: 'karta-nagrania' },
    ],
  };
  await db.transaction('rw', db.cases, db.boards, db.images, async () => {
    await db.cases.put(record);
    await db.boards.put(board);
    await db.images.put(image);
  });
  const recordingBytes = fileBytes('nagranie', 300);
  await storeMediaFile(media, new Blob([recordingBytes]));
  return { record, image, media, recordingBytes };
}

describe('a case deleted and imported back from its archive', () => {
  it.each([
    ['in the same run', false],
    ['after a restart between the deletion and the import', true],
  ])('%s gets back every file of its folder, its recording and photo byte for byte', async (_name, restart) => {
    let bed = await started(makeBed());
    const { record, media, recordingBytes } = await caseWithMedia();
    await drained(bed);
    const dir = defaultCaseDir(record);
    const before = caseFiles(bed, dir);
    expect([...before.keys()]).toEqual([
      'nagrania/nagranie.json',
      'nagrania/nagranie.webm',
      'quovra.json',
      'tablice/tablica.json',
      'zdjecia/zdjecie.json',
      'zdjecia/zdjecie.png',
    ]);
    expect(before.get(`nagrania/${media.id}.webm`)).toEqual([...recordingBytes]);
    expect(before.get('zdjecia/zdjecie.png')).toEqual([...fileBytes('zdjecie', 64)]);
    const archive = await exportCasesArchive([record.id]);

    await dbDeleteCase(record.id);
    await drained(bed);
    expect(caseFiles(bed, dir).size).toBe(0);
    if (restart) {
      await bed.session!.closeFolder();
      const disk = bed.memory;
      bed = makeBed();
      for (const folder of disk.dirs) bed.memory.dirs.add(folder);
      for (const [path, bytes] of disk.files) bed.memory.files.set(path, bytes);
      await started(bed);
    }

    const result = await importArchive(archive.blob, { kind: 'new' });
    expect(result.failedMedia).toEqual([]);
    expect(result.caseIds).toEqual([record.id]);
    await drained(bed);
    expect(caseFiles(bed, dir)).toEqual(before);
    expect(await bed.session!.opened!.hasMediaFile(media)).toBe(true);
    expect(workspaceStore.getState().toasts.filter((toast) => toast.kind === 'error')).toEqual([]);
  });

  it('names a recording whose folder cannot be made once, keeps it as a record and restores the rest', async () => {
    const bed = await started(makeBed());
    const { record, media } = await caseWithMedia();
    await drained(bed);
    const dir = defaultCaseDir(record);
    const archive = await exportCasesArchive([record.id]);
    await dbDeleteCase(record.id);
    await drained(bed);
    workspaceStore.setState({ toasts: [] });
    bed.memory.fail('mkdir', { path: `${ROOT}/${dir}/nagrania`, times: 1, error: 'Odmowa dostępu' });

    await importAndReport(await readArchive(archive.blob), { kind: 'new' });
    await drained(bed);
    expect(workspaceStore.getState().toasts.map((toast) => `${toast.kind}: ${toast.text}`)).toEqual([
      'info: Zaimportowano.',
      'error: Nie udało się zapisać nagrań: nagranie-z-monitoringu.webm. Karty pokażą „Brak pliku nagrania”.',
    ]);
    expect(await db.media.get(media.id)).toEqual(media);
    const files = caseFiles(bed, dir);
    expect([...files.keys()]).toEqual(['nagrania/nagranie.json', 'quovra.json', 'tablice/tablica.json', 'zdjecia/zdjecie.json', 'zdjecia/zdjecie.png']);
    expect(await bed.session!.opened!.hasMediaFile(media)).toBe(false);
  });
});
