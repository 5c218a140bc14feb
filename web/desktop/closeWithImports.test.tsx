// @vitest-environment jsdom
// Closing the window while a recording is still on its way into the case
// folder, over the desktop start-up and an in-memory folder: the close waits
// for the import, asks when it takes too long, and given up leaves each
// recording whole or not at all.
import { Blob as NodeBlob, File as NodeFile } from 'node:buffer';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { RecordingElement } from '../model/boardRecords';
import { db } from '../model/localDatabase';
import { MEDIA_CHUNK_SIZE } from '../model/mediaFiles';
import { importsRunning } from '../model/runningImports';
import { workspaceStore } from '../model/workspaceStore';
import type { MediaProber } from '../media/probeMedia';
import { importRecordings } from '../library/importRecordings';
import type { SessionTimeouts } from './desktopSession';
import { unsavedLossPrompt } from './desktopSession';
import { desktopTestBeds, type DesktopTestBed } from './desktopTestBed';
import { fileBytes } from './folderFixtures';

const makeBed = desktopTestBeds();
let bed: DesktopTestBed;

// jsdom's blobs cannot give their bytes, and a recording is written from its blob's slices.
beforeEach(() => {
  vi.stubGlobal('Blob', NodeBlob);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});

/** The first wait runs out quickly; waiting after "Czekaj" lasts as long as a loaded machine may need. */
const QUICK_CLOSE: SessionTimeouts = { leaveMs: 300, closeMs: 400, waitMs: 60_000 };

/** Opens the folder with one case and board, the board open in the page's workspace, whose saves the close flushes. */
async function started(timeouts?: SessionTimeouts) {
  bed = makeBed({ flushDataStores: () => workspaceStore.getState().flushSaves(), timeouts });
  const folder = bed.putCase();
  await bed.start();
  workspaceStore.setState({ toasts: [] });
  await workspaceStore.getState().init();
  workspaceStore.getState().openBoard(folder.board.id);
  expect(await bed.session!.opened!.mirror.queue.drain()).toBe(true);
  return folder;
}

/** Holds the prober's opening of the files named in `held` until the test lets it go. */
function videoProber(held: Set<string> = new Set()) {
  let reached!: () => void;
  let release!: () => void;
  const arrived = new Promise<void>((done) => (reached = done));
  const gate = new Promise<void>((done) => (release = done));
  const prober: MediaProber = {
    async open(file) {
      if (held.has((file as File).name)) {
        reached();
        await gate;
      }
      return {
        duration: 12,
        width: 64,
        height: 48,
        grab: async () => new NodeBlob([fileBytes('klatka', 40)], { type: 'image/jpeg' }) as Blob,
        close: () => undefined,
      };
    },
  };
  return { prober, reached: arrived, release: () => release() };
}

const recording = (name: string, length: number, type = 'video/webm') =>
  new NodeFile([fileBytes(name, length)], name, { type }) as unknown as File;

/** The folder's files below the case folder, by path below it. */
function filesIn(dir: string): Map<string, Uint8Array> {
  return new Map([...bed.memory.files].filter(([path]) => path.startsWith(`${dir}/`)).map(([path, bytes]) => [path.slice(dir.length + 1), bytes]));
}

function recordingCards(boardFile: string): RecordingElement[] {
  const board = JSON.parse(bed.memory.text(boardFile)!) as { elements: RecordingElement[] };
  return board.elements.filter((element) => element.kind === 'recording');
}

/** Every file of a recording in the folder: its record, its bytes, its poster's record and picture. */
async function storedRecordingFiles(dir: string, name: string) {
  const record = (await db.media.toArray()).find((media) => media.name === name)!;
  const files = filesIn(dir);
  return {
    record: JSON.parse(new TextDecoder().decode(files.get(`nagrania/${record.id}.json`))) as { id: string; name: string; size: number },
    bytes: files.get(`nagrania/${record.id}.webm`),
    poster: [files.has(`zdjecia/${record.posterImageId}.json`), files.has(`zdjecia/${record.posterImageId}.jpg`)],
  };
}

describe('closing the window while a recording is imported', () => {
  it('waits for it: once the window went, its record, its file byte for byte, its poster and its card are in the folder', async () => {
    const { boardFile, dir } = await started();
    const writing = bed.memory.hold('appendBytes', /\/nagrania\//);
    const { prober } = videoProber();
    const dropped = importRecordings([recording('monitoring.webm', 3000)], { x: 100, y: 100 }, false, prober);
    await writing.reached;
    const closing = bed.platform.requestClose();
    // The close is held back while the file is being written.
    await new Promise((done) => setTimeout(done, 50));
    expect(bed.platform.log).not.toContain('mirror closed');
    writing.release();
    expect(await closing).toBe(true);
    await dropped;

    const stored = await storedRecordingFiles(dir, 'monitoring.webm');
    expect(stored.record).toMatchObject({ name: 'monitoring.webm', size: 3000 });
    expect(stored.bytes).toEqual(fileBytes('monitoring.webm', 3000));
    expect(stored.poster).toEqual([true, true]);
    expect(recordingCards(boardFile).map((card) => [card.mediaId, card.title])).toEqual([[stored.record.id, 'monitoring']]);
    expect([...filesIn(dir).keys()].filter((path) => path.endsWith('.tmp'))).toEqual([]);
    expect(bed.asked).toEqual([]);
    expect(bed.platform.log.slice(-4)).toEqual(['mirror closed', expect.stringMatching(/^remove .*\.quovrant\.lock$/), 'allow_exit', 'destroy']);
  });

  it('asks "Nie zapisano wszystkich zmian" when it takes longer than the wait; "Czekaj" waits for it and everything is written', async () => {
    const { boardFile, dir } = await started(QUICK_CLOSE);
    const writing = bed.memory.hold('appendBytes', /\/nagrania\//);
    const { prober } = videoProber();
    const chosen = importRecordings([recording('rozmowa.webm', 2000)], { x: 0, y: 0 }, true, prober);
    await writing.reached;
    bed.answers.push(() => {
      writing.release();
      return 1;
    });
    expect(await bed.platform.requestClose()).toBe(true);
    await chosen;
    expect(bed.asked).toEqual([unsavedLossPrompt('zamknąć')]);
    const stored = await storedRecordingFiles(dir, 'rozmowa.webm');
    expect(stored.bytes).toEqual(fileBytes('rozmowa.webm', 2000));
    expect(stored.poster).toEqual([true, true]);
    expect(recordingCards(boardFile).map((card) => card.mediaId)).toEqual([stored.record.id]);
  });

  it('given up, the recording in hand leaves nothing behind (no file, record, poster or card) and the one stored before it keeps its card', async () => {
    const { boardFile, dir } = await started(QUICK_CLOSE);
    const second = 'drugie.webm';
    const probing = videoProber(new Set([second]));
    // The second file is larger than a slice: it is given up between its slices.
    const files = [recording('pierwsze.webm', 1500), recording(second, MEDIA_CHUNK_SIZE + 10)];
    const dropped = importRecordings(files, { x: 0, y: 0 }, false, probing.prober);
    await probing.reached;
    const writing = bed.memory.hold('appendBytes', /\/nagrania\//);
    probing.release();
    await writing.reached;
    bed.answers.push(() => {
      writing.release();
      return 0;
    });
    expect(await bed.platform.requestClose()).toBe(true);
    await dropped;
    expect(bed.asked).toEqual([unsavedLossPrompt('zamknąć')]);
    expect(importsRunning()).toBe(0);

    const kept = await storedRecordingFiles(dir, 'pierwsze.webm');
    expect(kept.bytes).toEqual(fileBytes('pierwsze.webm', 1500));
    expect(kept.poster).toEqual([true, true]);
    expect(recordingCards(boardFile).map((card) => card.mediaId)).toEqual([kept.record.id]);
    // Of the second recording nothing is anywhere: only the first one's files are in the case folder.
    expect((await db.media.toArray()).map((media) => media.name)).toEqual(['pierwsze.webm']);
    expect((await db.images.toArray()).map((image) => image.name)).toEqual(['pierwsze.jpg']);
    const posterId = (await db.media.toArray())[0].posterImageId;
    expect([...filesIn(dir).keys()].sort()).toEqual(
      [
        'quovra.json',
        boardFile.slice(dir.length + 1),
        `nagrania/${kept.record.id}.json`,
        `nagrania/${kept.record.id}.webm`,
        `zdjecia/${posterId}.json`,
        `zdjecia/${posterId}.jpg`,
      ].sort(),
    );
  });

  it('a recording whose record cannot be stored leaves no file in the case folder', async () => {
    const { boardFile, dir } = await started();
    vi.spyOn(db.media, 'put').mockRejectedValueOnce(new Error('Baza niedostępna'));
    const { prober } = videoProber();
    await importRecordings([recording('zepsute.webm', 700, 'audio/webm')], { x: 0, y: 0 }, false, prober);
    expect(await bed.platform.requestClose()).toBe(true);
    expect([...filesIn(dir).keys()].filter((path) => path.startsWith('nagrania/'))).toEqual([]);
    expect(recordingCards(boardFile)).toEqual([]);
    expect(workspaceStore.getState().toasts.map((toast) => toast.text)).toEqual(['Nie udało się dodać nagrania „zepsute.webm”.']);
  });
});
