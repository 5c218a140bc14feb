// @vitest-environment jsdom
import { describe, expect, it, vi } from 'vitest';
import { db } from '../model/localDatabase';
import { newBoard, newCase } from '../model/recordFactories';
import { storageBackendStore, type DesktopApi } from '../model/storageBackendStore';
import { CASE_FOLDER_INSIDE_ROOT, RECORDING_CASE_MISSING, RELINK_NOT_FOUND } from './desktopApi';
import { DEADLINE, desktopTestBeds, ROOT, type DesktopTestBed } from './desktopTestBed';
import { defaultCaseDir } from './caseFolders';
import { mediaRecord } from './folderFixtures';
import { tmpOf } from './memoryFolderFs';
import { recordJson } from './recordJson';

const OUTSIDE = '/dysk/Sprawy';
const makeBed = desktopTestBeds();
let bed: DesktopTestBed;
let api: DesktopApi;

async function started(prepare: (bed: DesktopTestBed) => void = () => undefined) {
  bed = makeBed({ granted: [ROOT, OUTSIDE] });
  prepare(bed);
  await bed.start();
  await bed.workspace.getState().init();
  await bed.session!.opened!.mirror.queue.drain();
  api = storageBackendStore.getState().api!;
}

/** A case kept in its own folder outside the root, named in the manifest. */
function outsideCase(bed: DesktopTestBed, folder = `${OUTSIDE}/Zewnętrzna`) {
  const record = newCase('Zewnętrzna');
  const board = newBoard(record.id, 'Tablica');
  bed.memory.putText(`${folder}/quovra.json`, recordJson('cases', record));
  bed.memory.putText(`${folder}/tablice/${board.id}.json`, recordJson('boards', board));
  bed.memory.putText(`${folder}/notatki.txt`, 'cudze');
  bed.putManifest([[record.id, folder]]);
  return { record, folder };
}

describe('choosing a case folder', () => {
  it.each([
    { name: 'a cancelled dialog', pick: null, result: null, toast: null },
    { name: 'a failing dialog', pick: new Error('Brak okna'), result: null, toast: 'Nie udało się otworzyć folderu: Brak okna' },
    { name: 'the root itself', pick: ROOT, result: null, toast: CASE_FOLDER_INSIDE_ROOT },
    { name: 'a folder inside the root', pick: `${ROOT}/quovra`, result: null, toast: CASE_FOLDER_INSIDE_ROOT },
    { name: 'a folder beside the root with a like name', pick: `${ROOT}-kopia`, result: { path: `${ROOT}-kopia`, empty: true }, toast: null },
    { name: 'an outside folder with files', pick: OUTSIDE, result: { path: OUTSIDE, empty: false }, toast: null },
  ])('$name', async ({ pick, result, toast }) => {
    await started((bed) => {
      bed.memory.putText(`${ROOT}-kopia/.ukryty`, '');
      bed.memory.putText(`${OUTSIDE}/list.txt`, 'x');
    });
    bed.platform.picks.push(pick);
    expect(await api.pickCaseFolder()).toEqual(result);
    expect(bed.platform.since(0, /^pickFolder/)).toEqual(['pickFolder Folder zapisu quovr']);
    expect(bed.toasts()).toEqual(toast === null ? [] : [toast]);
  });

  it('the default folder of a new case is shown under the root', async () => {
    await started();
    expect(api.defaultCaseFolder('Napad na Łódź')).toBe(`${ROOT}/quovra/napad-na-lodz--…`);
  });

  it.each([
    { name: 'an empty folder holds the case itself', empty: true, sub: false },
    { name: 'a folder with files gets a subfolder named like the default one', empty: false, sub: true },
  ])('$name, and the case’s first write already goes there', async ({ empty, sub }) => {
    await started();
    const workspace = bed.workspace.getState();
    const caseId = workspace.createCase('Sprawa Kowalskiego');
    void api.assignCaseFolder(caseId, 'Sprawa Kowalskiego', { path: OUTSIDE, empty });
    const folder = sub ? `${OUTSIDE}/${defaultCaseDir({ id: caseId, name: 'Sprawa Kowalskiego' }).split('/').pop()}` : OUTSIDE;
    await bed.workspace.getState().flushSaves();
    await bed.session!.opened!.mirror.queue.drain();
    expect(JSON.parse(bed.memory.text(`${folder}/quovra.json`)!).id).toBe(caseId);
    expect(JSON.parse(bed.memory.text(`${ROOT}/quovrant.json`)!).caseFolders).toEqual({ [caseId]: folder });
    expect([...bed.memory.files.keys()].filter((path) => path.startsWith(`${ROOT}/quovra/`))).toEqual([]);
  });

  it('a manifest that cannot be written is reported', async () => {
    await started();
    bed.memory.fail('writeText', { path: tmpOf(`${ROOT}/quovrant.json`), error: 'Tylko do odczytu' });
    const caseId = bed.workspace.getState().createCase('Sprawa');
    await api.assignCaseFolder(caseId, 'Sprawa', { path: OUTSIDE, empty: true });
    await vi.waitFor(() => expect(bed.toasts()).toEqual(['Nie udało się zapamiętać folderu quovr: Tylko do odczytu']), DEADLINE);
  });
});

describe('relinking a missing case folder', () => {
  it.each([
    { name: 'a folder holding that case reloads on the same root', holds: true },
    { name: 'a folder without it is refused', holds: false },
  ])('$name', async ({ holds }) => {
    let caseId = '';
    await started((bed) => {
      const moved = outsideCase(bed, `${OUTSIDE}/Przeniesiona`);
      caseId = moved.record.id;
      bed.putManifest([[caseId, '/dysk/Dawna']]);
      if (!holds) bed.memory.putText(`${OUTSIDE}/Przeniesiona/quovra.json`, recordJson('cases', newCase('Inna')));
    });
    expect(api.missing).toEqual([{ caseId, path: '/dysk/Dawna' }]);
    bed.platform.picks.push(`${OUTSIDE}/Przeniesiona`);
    await api.relinkCase(caseId);
    expect(bed.platform.since(0, /^pickFolder/)).toEqual(['pickFolder Wskaż folder quovr']);
    if (holds) {
      expect(bed.platform.log.slice(-2)).toEqual([`saveRoot ${ROOT}`, 'reload']);
      expect(JSON.parse(bed.memory.text(`${ROOT}/quovrant.json`)!).caseFolders).toEqual({ [caseId]: `${OUTSIDE}/Przeniesiona` });
    } else {
      expect(bed.platform.log).not.toContain('reload');
      expect(bed.toasts()).toEqual([expect.stringContaining('Nie znaleziono folderu quovr'), RELINK_NOT_FOUND]);
    }
  });
});

describe('changing the root', () => {
  it.each([
    { name: 'a cancelled dialog', pick: null },
    { name: 'the current root again', pick: ROOT },
  ])('$name changes nothing', async ({ pick }) => {
    await started();
    bed.platform.picks.push(pick);
    await api.changeFolder();
    expect(bed.platform.since(0, /^(pickFolder|saveRoot|reload|mirror closed)/)).toEqual(['pickFolder Wybierz folder quovr']);
    expect(bed.toasts()).toEqual([]);
  });

  it('a folder that cannot be examined is reported and changes nothing', async () => {
    await started();
    bed.memory.putText('/dysk/Zablokowany/plik', 'x');
    bed.memory.fail('list', { path: '/dysk/Zablokowany', error: 'Brak uprawnień' });
    bed.platform.picks.push('/dysk/Zablokowany');
    await api.changeFolder();
    expect(bed.toasts()).toEqual(['Nie udało się otworzyć folderu: Brak uprawnień']);
    expect(bed.platform.log).not.toContain('reload');
  });
});

describe('revealing', () => {
  it('shows the root by default, a given folder on request, and reports a failure', async () => {
    await started();
    api.showFolder();
    api.showFolder(OUTSIDE);
    bed.platform.revealFailure = 'Nie ma menedżera plików';
    api.showFolder();
    await vi.waitFor(() => expect(bed.toasts()).toEqual(['Nie udało się otworzyć folderu: Nie ma menedżera plików']), DEADLINE);
    expect(bed.platform.since(0, /^reveal /)).toEqual([`reveal ${ROOT}`, `reveal ${OUTSIDE}`, `reveal ${ROOT}`]);
  });

  it('a recording is shown in its case folder; one without a case folder fails with its message', async () => {
    let caseId = '';
    await started((bed) => {
      caseId = bed.putCase('Nagrania').record.id;
    });
    const dir = defaultCaseDir(bed.workspace.getState().cases.find((c) => c.id === caseId)!);
    await api.revealMedia(mediaRecord(caseId, { id: 'md-1' }));
    expect(bed.platform.log.at(-1)).toBe(`revealFile ${ROOT}/${dir}/nagrania/md-1.mp3`);
    await expect(api.revealMedia(mediaRecord('brak-quovr'))).rejects.toThrow(RECORDING_CASE_MISSING);
  });
});

describe('deleting a case', () => {
  it.each([
    { name: 'inside the root: nothing is asked and its folder goes', outside: false, answer: null, kept: false },
    { name: 'outside, Escape: the files stay', outside: true, answer: 0, kept: true },
    { name: 'outside, "Usuń pliki": the case’s own entries go, other files stay', outside: true, answer: 1, kept: false },
  ])('$name', async ({ outside, answer, kept }) => {
    let caseId = '';
    let folder = '';
    await started((bed) => {
      if (outside) ({ record: { id: caseId }, folder } = outsideCase(bed));
      else ({ record: { id: caseId }, dir: folder } = bed.putCase());
    });
    if (answer !== null) bed.answers.push(answer);
    await bed.workspace.getState().deleteCase(caseId);
    expect(bed.asked.map((options) => [options.title, options.text, options.buttons, options.danger, options.cancel])).toEqual(
      answer === null ? [] : [['Usuwanie quovr', `Usunąć też pliki z folderu ${folder}?`, ['Zostaw pliki', 'Usuń pliki'], 1, 0]],
    );
    expect(await db.cases.get(caseId)).toBeUndefined();
    await bed.session!.opened!.mirror.queue.drain();
    expect(bed.memory.text(`${folder}/quovra.json`) !== undefined).toBe(kept);
    if (outside) {
      expect(bed.memory.text(`${folder}/notatki.txt`)).toBe('cudze');
      expect(JSON.parse(bed.memory.text(`${ROOT}/quovrant.json`)!).caseFolders).toBeUndefined();
    }
  });
});
