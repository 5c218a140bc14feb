// @vitest-environment jsdom
import { fireEvent, getByRole } from '@testing-library/dom';
import { describe, expect, it, vi } from 'vitest';
import { db, LocalDatabase } from '../model/localDatabase';
import { newCase } from '../model/recordFactories';
import { storageBackendStore } from '../model/storageBackendStore';
import { APP_TEXT, DEADLINE, desktopTestBeds, ROOT, type BedOptions, type DesktopTestBed } from './desktopTestBed';
import { defaultCaseDir } from './caseFolders';
import { imageRecord, putRecord } from './folderFixtures';
import { takeDatabaseLease } from './databaseLease';
import { lockPath } from './folderLock';
import { DECLINED_SCREEN_TEXT } from './folderTakeover';
import { rootNotFoundNotice } from './rootFolder';

const makeBed = desktopTestBeds();
let bed: DesktopTestBed;

function newBed(options: BedOptions = {}): DesktopTestBed {
  bed = makeBed(options);
  return bed;
}

const pickButton = () => getByRole(bed.container, 'button', { name: 'Wybierz folder…' });
const FOLDER_WRITES = /^(writeText|writeBytes|appendBytes|copy|rename|remove|mkdir) /;

describe('the storage root at start', () => {
  it.each([
    { name: 'a saved root that is granted and present opens at once', grantable: true, present: true, notice: null },
    { name: 'a saved root the host no longer grants', grantable: false, present: true, notice: rootNotFoundNotice(ROOT) },
    { name: 'a saved root that was deleted', grantable: true, present: false, notice: rootNotFoundNotice(ROOT) },
  ])('$name', async ({ grantable, present, notice }) => {
    newBed({ granted: grantable ? [ROOT] : [] });
    if (!present) bed.memory.dirs.delete(ROOT);
    bed.memory.putText('/dom/Inny/.keep', '');
    bed.platform.picks.push('/dom/Inny');
    const started = bed.start();
    if (notice === null) {
      await started;
      expect(bed.shown()).toBe(APP_TEXT);
      expect(bed.platform.since(0, /^(pickFolder|saveRoot)/)).toEqual([]);
      expect(storageBackendStore.getState().api?.rootPath).toBe(ROOT);
      return;
    }
    await vi.waitFor(() => expect(bed.shown()).toContain(notice), DEADLINE);
    expect(bed.platform.since(0, /^saveRoot/)).toEqual([]);
    fireEvent.click(pickButton());
    await started;
    // A folder with only hidden entries counts as empty and becomes the root.
    expect(bed.platform.since(0, /^(pickFolder|saveRoot)/)).toEqual(['pickFolder Wybierz folder quovr', 'saveRoot /dom/Inny']);
    expect(storageBackendStore.getState().api?.rootPath).toBe('/dom/Inny');
    expect(bed.memory.text('/dom/Inny/quovrant.json')).toContain('"app": "Quovrant"');
  });

  it.each([
    { name: 'an empty folder is the root', fill: [] as string[], answers: [] as number[], root: '/dom/Pusty' },
    { name: 'a folder with this application’s manifest is the root whatever else it holds', fill: ['quovrant.json', 'notatki.txt'], answers: [], root: '/dom/Pusty' },
    { name: '"Utwórz podfolder" makes the root "Morvenna" inside a folder with files', fill: ['notatki.txt'], answers: [1], root: '/dom/Pusty/Morvenna' },
  ])('$name', async ({ fill, answers, root }) => {
    newBed({ saved: null });
    for (const name of fill) bed.memory.putText(`/dom/Pusty/${name}`, name === 'quovrant.json' ? '{"format":1,"app":"Quovrant"}' : 'x');
    bed.memory.putText('/dom/Pusty/.ukryty', '');
    bed.platform.picks.push('/dom/Pusty');
    bed.answers.push(...answers);
    const started = bed.start();
    await vi.waitFor(() => pickButton(), DEADLINE);
    expect(bed.shown()).toContain('Morvenna zapisuje wszystkie quovra');
    fireEvent.click(pickButton());
    await started;
    expect(bed.asked.map((options) => options.title)).toEqual(answers.map(() => 'Folder nie jest pusty'));
    expect(bed.platform.since(0, /^saveRoot/)).toEqual([`saveRoot ${root}`]);
    expect(bed.memory.dirs.has(root)).toBe(true);
    expect(bed.shown()).toBe(APP_TEXT);
  });

  it('"Anuluj" on a folder with files keeps the picker, and so do a cancelled and a failing dialog', async () => {
    newBed({ saved: null });
    bed.memory.putText('/dom/Pelny/list.txt', 'x');
    bed.memory.putText('/dom/Pusty/.keep', '');
    bed.platform.picks.push('/dom/Pelny', null, new Error('Okno wyboru nie działa'), '/dom/Pusty');
    bed.answers.push(0);
    const started = bed.start();
    await vi.waitFor(() => pickButton(), DEADLINE);
    expect(await bed.pick()).toBeNull();
    expect(await bed.pick()).toBeNull();
    await expect(bed.pick()).rejects.toBe('Okno wyboru nie działa');
    expect(bed.platform.since(0, /^(saveRoot|render)/)).toEqual(['render screen']);
    expect(bed.asked.map((options) => [options.title, options.text, options.buttons, options.cancel])).toEqual([
      ['Folder nie jest pusty', 'Folder nie jest pusty. Utworzyć quovra w podfolderze „Morvenna”?', ['Anuluj', 'Utwórz podfolder'], 0],
    ]);
    expect(await bed.pick()).toBeNull();
    await started;
    expect(bed.platform.since(0, /^saveRoot/)).toEqual(['saveRoot /dom/Pusty']);
  });
});

describe('taking the folder', () => {
  it('a refused takeover closes the window and neither loads nor writes anything', async () => {
    newBed();
    const { record } = bed.putCase();
    bed.memory.putText(lockPath(ROOT), JSON.stringify({ instance: 'inne-okno', host: 'inny-komputer', heartbeat: Date.now() }));
    await db.open();
    await db.cases.clear();
    const kept = newCase('Z poprzedniej sesji');
    await db.cases.put(kept);
    bed.answers.push(0);
    expect(await bed.start()).toBeNull();
    expect(bed.asked[0]).toMatchObject({ title: 'Folder quovr jest otwarty w innym oknie aplikacji Morvenna', buttons: ['Zamknij', 'Przejmij mimo to'] });
    expect(bed.shown()).toBe(DECLINED_SCREEN_TEXT);
    expect(bed.platform.since(0, FOLDER_WRITES)).toEqual([]);
    expect(bed.platform.since(0, /^(allow_exit|closeWindow|save handler|onCloseRequested|render app)/)).toEqual(['allow_exit', 'closeWindow']);
    expect((await db.cases.toArray()).map((c) => c.id)).toEqual([kept.id]);
    expect(record.id).not.toBe(kept.id);
    expect(storageBackendStore.getState().api).toBeNull();
  });

  it('the same computer’s stale-looking lock is taken over with "Przejmij"', async () => {
    newBed();
    bed.putCase();
    bed.memory.putText(lockPath(ROOT), JSON.stringify({ instance: 'poprzednie', host: 'komputer-1', heartbeat: Date.now() - 5000 }));
    bed.answers.push(1);
    await bed.start();
    expect(bed.asked.map((options) => options.title)).toEqual(['Poprzednie uruchomienie nie zostało zamknięte']);
    expect(JSON.parse(bed.memory.text(lockPath(ROOT))!)).toMatchObject({ instance: 'okno-1', host: 'komputer-1' });
    expect(bed.shown()).toBe(APP_TEXT);
  });
});

describe('the opened folder', () => {
  it('publishes the api and registers the close handler before the application, and reports the load after it', async () => {
    newBed({ granted: [ROOT, '/dysk/Zaginiona'] });
    const { dir } = bed.putCase();
    bed.memory.putText(`${dir}/tablice/zepsuta.json`, '{"id": ');
    bed.putManifest([['c-zaginiona', '/dysk/Zaginiona']]);
    await bed.start();
    const steps = bed.platform.since(0, /^(media address|save handler|image fetch|onCloseRequested|render app|toast)/);
    expect(steps).toEqual([
      'media address',
      'save handler',
      'image fetch',
      'onCloseRequested',
      'render app',
      'toast Pominięto uszkodzone pliki: 1 — przeniesiono do _uszkodzone',
      'toast Nie znaleziono folderu quovr „Zaginiona”: /dysk/Zaginiona',
    ]);
    const api = storageBackendStore.getState().api!;
    expect(api.missing).toEqual([{ caseId: 'c-zaginiona', path: '/dysk/Zaginiona' }]);
    const [quarantine, missing] = bed.workspace.getState().toasts;
    expect([quarantine.kind, quarantine.action?.label, missing.action?.label]).toEqual(['error', 'Pokaż', 'Wskaż folder…']);
    quarantine.action!.run();
    expect(bed.platform.log.at(-1)).toBe(`reveal ${ROOT}/_uszkodzone`);
    // The installed save handler goes through the host's save dialog (here cancelled).
    await expect(bed.saveHandler!(new Blob(['PK']), 'sprawa.zip')).resolves.toBe(false);
    expect(bed.platform.log.at(-1)).toBe('saveFile sprawa.zip');
  });

  it('reports an image whose file could not be read once the images that follow the opening are in', async () => {
    newBed();
    const { record } = bed.putCase();
    const image = imageRecord(record.id, { id: 'zdjecie' });
    const [, imageFile] = putRecord(bed.memory, 'images', image, new Map([[record.id, defaultCaseDir(record)]]), (relative) => `${ROOT}/${relative}`);
    bed.memory.fail('readBytes', { path: `${ROOT}/${imageFile}`, error: 'Brak dostępu' });
    await bed.start();
    await vi.waitFor(
      () => expect(bed.toasts()).toEqual([`Nie udało się odczytać części folderu quovr (1): Nie można odczytać pliku: ${imageFile}`]),
      DEADLINE,
    );
    expect(await db.images.count()).toBe(0);
  });

  it('leaving the window writes pending changes into the folder without waiting for the save delay', async () => {
    newBed();
    const { board, boardFile } = bed.putCase();
    await bed.start();
    await bed.workspace.getState().init();
    bed.workspace.getState().renameBoard(board.id, 'Po wyjściu z okna');
    const mark = bed.platform.log.length;
    bed.leave!();
    await vi.waitFor(() => expect(bed.memory.text(boardFile)).toContain('Po wyjściu z okna'), DEADLINE);
    // The store's save ran at once, not after its 500 ms delay.
    expect(bed.platform.since(mark, /^saved board/)).toEqual([`saved board ${board.id}`]);
  });

  it.each([
    ['a version change of the database', () => new LocalDatabase(db.name).delete()],
    ['another window opening a folder', () => takeDatabaseLease(db.name)],
  ])('%s stops all writing for good', async (_label, otherWindow: () => Promise<unknown>) => {
    newBed();
    const { board, boardFile } = bed.putCase();
    await bed.start();
    await bed.workspace.getState().init();
    await bed.session!.opened!.mirror.queue.drain();
    const before = bed.memory.text(boardFile);
    await otherWindow();
    expect(bed.toasts()).toContain(
      'Folder quovr przejęło inne okno aplikacji Morvenna — zmiany z tego okna nie są już zapisywane. Zamknij to okno.',
    );
    expect(storageBackendStore.getState().folderStatus).toBe('error');
    expect(db.isOpen()).toBe(false);
    expect(bed.session!.opened!.mirror.queue.disabled()).toBe(true);
    const mark = bed.platform.log.length;
    bed.workspace.getState().renameBoard(board.id, 'Po utracie');
    await bed.workspace.getState().flushSaves().catch(() => undefined);
    expect(await bed.session!.flushToFolder(1000)).toBe(true);
    expect(bed.platform.since(mark, FOLDER_WRITES)).toEqual([]);
    expect(bed.memory.text(boardFile)).toBe(before);
    // The database stays closed: it does not open again behind the mirror's back.
    await expect(db.boards.get(board.id)).rejects.toThrow();
  });
});
