// @vitest-environment jsdom
import { Blob as NodeBlob } from 'node:buffer';
import { describe, expect, it, vi } from 'vitest';
import { db } from '../model/localDatabase';
import { newPerson } from '../model/recordFactories';
import { runImport } from '../model/runningImports';
import { storageBackendStore } from '../model/storageBackendStore';
import { WAIT } from '../testDeadline';
import { ASK_WITHDRAWN } from './askOptions';
import { desktopTestBeds, ROOT, type BedOptions, type DesktopTestBed } from './desktopTestBed';
import { unsavedLossPrompt } from './desktopSession';
import { lockPath } from './folderLock';
import { imageOf } from './mirrorTestRecords';
import { tmpOf } from './memoryFolderFs';

/** Short waits for the tests whose folder keeps failing: they run out, as they would after seconds. */
const SHORT_WAITS = { leaveMs: 300, closeMs: 400, waitMs: 300 };
const makeBed = desktopTestBeds();
let bed: DesktopTestBed;

/** A started session on a folder with one case and board, loaded into the workspace and settled. */
async function started(options: BedOptions = {}) {
  bed = makeBed(options);
  const folder = bed.putCase();
  await bed.start();
  await bed.workspace.getState().init();
  await bed.session!.opened!.mirror.queue.drain();
  return folder;
}

const FOLDER_WRITES = /^(writeText|writeBytes|appendBytes|copy|rename|remove|mkdir) /;
const lockRemoved = `remove ${lockPath(ROOT)}`;

describe('closing the window', () => {
  it('flushes the stores, pauses, drains, closes the mirror and releases the lock, and only then lets the window go', async () => {
    const person = newPerson({ firstName: 'Anna' });
    const { board, boardFile } = await started({
      // A registered data store with a change not yet in the database.
      flushDataStores: async () => {
        await db.persons.put(person);
        bed.platform.log.push('saved person');
      },
    });
    bed.workspace.getState().renameBoard(board.id, 'Tuż przed zamknięciem');
    const mark = bed.platform.log.length;
    const times = new Map<string, number>();
    const log = bed.platform.log;
    const push = log.push.bind(log);
    log.push = (...entries: string[]) => {
      for (const entry of entries) if (!times.has(entry)) times.set(entry, performance.now());
      return push(...entries);
    };

    expect(await bed.platform.requestClose()).toBe(true);
    const boardWrite = `rename ${boardFile}.tmp`;
    const personWrite = `rename ${ROOT}/kartoteka/osoby/${person.id}.json.tmp`;
    const steps = bed.platform.since(mark, /^(saved|rename|mirror closed|remove|allow_exit|destroy)/);
    expect(new Set(steps.slice(0, 2))).toEqual(new Set([`saved board ${board.id}`, 'saved person']));
    expect(new Set(steps.slice(2, 4))).toEqual(new Set([boardWrite, personWrite]));
    expect(steps.slice(4)).toEqual(['mirror closed', lockRemoved, 'allow_exit', 'destroy']);
    // The pause lets the saves' transactions reach the mirror before the drain.
    expect(times.get(boardWrite)! - Math.max(times.get(`saved board ${board.id}`)!, times.get('saved person')!)).toBeGreaterThanOrEqual(19);
    expect(JSON.parse(bed.memory.text(boardFile)!).name).toBe('Tuż przed zamknięciem');
    expect(bed.memory.text(lockPath(ROOT))).toBeUndefined();
    expect(bed.asked).toEqual([]);
  });

  it('with the folder failing asks "Nie zapisano wszystkich zmian"; "Czekaj" waits again, the first button closes at once', async () => {
    const { board, boardFile } = await started({ timeouts: SHORT_WAITS });
    const before = bed.memory.text(boardFile);
    bed.memory.fail('rename', { path: tmpOf(boardFile), error: 'Dysk odłączony' });
    bed.workspace.getState().renameBoard(board.id, 'Nie dojdzie');
    const mark = bed.platform.log.length;
    bed.answers.push(1, 0);
    expect(await bed.platform.requestClose()).toBe(true);
    expect(bed.asked).toEqual([unsavedLossPrompt('zamknąć'), unsavedLossPrompt('zamknąć')]);
    expect(bed.asked[0]).toEqual({
      title: 'Nie zapisano wszystkich zmian',
      text: 'Część zmian nie trafiła jeszcze do folderu quovr. Poczekać na zapis, czy zamknąć mimo to (te zmiany zostaną utracone)?',
      buttons: ['Zamknąć mimo to', 'Czekaj'],
      danger: 0,
      cancel: 1,
    });
    // Waiting tried the folder again between the two questions.
    const tries = bed.platform.since(mark, new RegExp(`^(rename ${boardFile}|ask)`));
    expect(tries.indexOf('ask Nie zapisano wszystkich zmian')).toBeGreaterThan(0);
    expect(tries.slice(tries.indexOf('ask Nie zapisano wszystkich zmian') + 1, -1)).toContain(`rename ${boardFile}.tmp`);
    expect(bed.platform.since(mark, /^(mirror closed|remove \/dom\/Morvenna\/\.quovrant|allow_exit)/)).toEqual([
      'mirror closed',
      lockRemoved,
      'allow_exit',
    ]);
    expect(bed.memory.text(boardFile)).toBe(before);
  });

  it('"Czekaj" closes once the folder is back and the change is written', async () => {
    const { board, boardFile } = await started({ timeouts: { ...SHORT_WAITS, waitMs: 5000 } });
    bed.memory.fail('rename', { path: tmpOf(boardFile), error: 'Dysk zajęty' });
    bed.workspace.getState().renameBoard(board.id, 'Doszło po czekaniu');
    // The folder answers again by the time the user chooses to wait.
    bed.answers.push(() => {
      bed.memory.heal();
      return 1;
    });
    expect(await bed.platform.requestClose()).toBe(true);
    expect(bed.asked).toHaveLength(1);
    expect(JSON.parse(bed.memory.text(boardFile)!).name).toBe('Doszło po czekaniu');
  });

  it.each([
    ['the folder takes the change again', 'folder'],
    ['the import it waited for ends', 'import'],
  ] as const)('the question goes by itself, and the window closes, once %s', async (_name, holding) => {
    const { board, boardFile } = await started({ timeouts: SHORT_WAITS });
    let importDone = () => {};
    if (holding === 'import') void runImport(() => new Promise<void>((done) => (importDone = done)));
    else bed.memory.fail('rename', { path: tmpOf(boardFile), error: 'Dysk odłączony' });
    bed.workspace.getState().renameBoard(board.id, 'Bez klikania');
    let takenDown = false;
    bed.answers.push(
      (_options, withdrawn) =>
        new Promise<number>((answered) => {
          withdrawn?.addEventListener('abort', () => {
            takenDown = true;
            answered(ASK_WITHDRAWN);
          });
          if (holding === 'import') importDone();
          else bed.memory.heal();
          // Not taken down in time: the test gives up the wait and fails below.
          setTimeout(() => answered(0), WAIT.timeout);
        }),
    );
    expect(await bed.platform.requestClose()).toBe(true);
    expect(takenDown).toBe(true);
    expect(bed.asked).toHaveLength(1);
    expect(JSON.parse(bed.memory.text(boardFile)!).name).toBe('Bez klikania');
    expect(bed.memory.text(lockPath(ROOT))).toBeUndefined();
  });

  it('given up, what the imports stored whole still goes into a slow folder, cards too, for as long as the folder takes writes', async () => {
    const { board, boardFile, dir } = await started({ timeouts: SHORT_WAITS });
    const rename = bed.memory.rename.bind(bed.memory);
    // Each picture and each image record takes a while, as large pictures do on a slow drive.
    vi.spyOn(bed.memory, 'rename').mockImplementation(async (from, to) => {
      if (to.includes('/zdjecia/')) await new Promise((done) => setTimeout(done, 100));
      return rename(from, to);
    });
    // Pictures whose bytes can be read here, as jsdom's own Blob cannot give them.
    const images = Array.from({ length: 6 }, (_, index) => ({
      ...imageOf(`i${index}`, board.caseId),
      blob: new NodeBlob([new Uint8Array([137, 80, 78, 71])]) as Blob,
    }));
    void runImport(async (signal) => {
      await db.images.bulkPut(images);
      await new Promise((stopped) => signal.addEventListener('abort', stopped));
      // The cards of what was stored, added as the import stops.
      bed.workspace.getState().renameBoard(board.id, 'Z kartami');
    });
    bed.answers.push(0);
    expect(await bed.platform.requestClose()).toBe(true);
    expect(JSON.parse(bed.memory.text(boardFile)!).name).toBe('Z kartami');
    for (const image of images) expect(bed.memory.text(`${dir}/zdjecia/${image.id}.json`)).toBeDefined();
  });

  it('given up, a folder that takes no write for the stall time is not waited for any longer', async () => {
    const { board, boardFile } = await started({ timeouts: { ...SHORT_WAITS, stallMs: 900 } });
    const held = bed.memory.hold('rename', tmpOf(boardFile));
    bed.workspace.getState().renameBoard(board.id, 'Utknęło');
    bed.answers.push(0);
    expect(await bed.platform.requestClose()).toBe(true);
    expect(bed.platform.log).toContain('allow_exit');
    held.release();
  });

  it('a second close request while the first is still saving keeps the window', async () => {
    const { board, boardFile } = await started();
    const held = bed.memory.hold('rename', tmpOf(boardFile));
    bed.workspace.getState().renameBoard(board.id, 'W trakcie');
    const first = bed.platform.requestClose();
    await held.reached;
    expect(await bed.platform.requestClose()).toBe(false);
    expect(bed.platform.log).not.toContain('allow_exit');
    held.release();
    expect(await first).toBe(true);
    expect(bed.platform.log.filter((entry) => entry === 'allow_exit')).toHaveLength(1);
  });

  it('after the folder was lost, closing asks nothing and writes nothing', async () => {
    const { board } = await started();
    bed.session!.lose();
    expect(storageBackendStore.getState().folderStatus).toBe('error');
    // The mirror's later reports do not change the status back.
    bed.workspace.getState().renameBoard(board.id, 'Po przejęciu');
    const mark = bed.platform.log.length;
    expect(await bed.platform.requestClose()).toBe(true);
    expect(bed.asked).toEqual([]);
    expect(bed.platform.since(mark, FOLDER_WRITES)).toEqual([]);
    expect(bed.platform.since(mark, /^(mirror closed|allow_exit)/)).toEqual(['mirror closed', 'allow_exit']);
    expect(storageBackendStore.getState().folderStatus).toBe('error');
    // The other window's lock file stays.
    expect(bed.memory.text(lockPath(ROOT))).toBeDefined();
  });
});

describe('switching the root', () => {
  it('saves, closes the mirror, releases the lock, and only then stores the new root and reloads', async () => {
    const { board, boardFile } = await started();
    bed.memory.putText('/dom/Nowy/.keep', '');
    bed.platform.picks.push('/dom/Nowy');
    bed.workspace.getState().renameBoard(board.id, 'Przed przełączeniem');
    const mark = bed.platform.log.length;
    await storageBackendStore.getState().api!.changeFolder();
    expect(bed.platform.since(mark, /^(saved|rename|mirror closed|remove|saveRoot|reload)/)).toEqual([
      `saved board ${board.id}`,
      `rename ${boardFile}.tmp`,
      'mirror closed',
      lockRemoved,
      'saveRoot /dom/Nowy',
      'reload',
    ]);
  });

  it('asks with "przełączyć" when the folder does not take the changes', async () => {
    const { board, boardFile } = await started({ timeouts: SHORT_WAITS });
    bed.memory.fail('rename', { path: tmpOf(boardFile), error: 'Brak miejsca' });
    bed.workspace.getState().renameBoard(board.id, 'Nie dojdzie');
    bed.answers.push(0);
    await bed.session!.switchRoot('/dom/Nowy');
    expect(bed.asked.map((options) => options.buttons[0])).toEqual(['Przełączyć mimo to']);
    expect(bed.platform.log.slice(-2)).toEqual(['saveRoot /dom/Nowy', 'reload']);
  });

  it('a root that cannot be stored after the folder was closed shows why and offers a reload', async () => {
    await started();
    bed.platform.saveRootFailure = 'Nie udało się zapisać uprawnienia-folderow.json';
    await bed.session!.switchRoot('/dom/Nowy');
    expect(bed.platform.log).not.toContain('reload');
    expect(bed.shown()).toContain('Nie udało się przełączyć folderu quovr: Nie udało się zapisać uprawnienia-folderow.json');
    (bed.container.querySelector('button.desktop-primary') as HTMLButtonElement).click();
    expect(bed.platform.log.at(-1)).toBe('reload');
  });
});
