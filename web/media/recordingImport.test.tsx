// @vitest-environment jsdom
import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { db } from '../model/localDatabase';
import type { MediaRecord } from '../model/registryRecords';
import { storageBackendStore, type DesktopApi } from '../model/storageBackendStore';
import { workspaceStore } from '../model/workspaceStore';
import { Toasts } from '../shell/Toasts';
import type { AskOptions } from '../ui/askOptions';
import { setPromptLoader } from '../ui/askPrompt';
import type { MediaProber, OpenedMedia } from './probeMedia';
import { importRecordingFile, stripExtension } from './recordingImport';

const questions: AskOptions[] = [];
let answer = 0;
const poster = new Blob(['jpeg'], { type: 'image/jpeg' });
let grabs: unknown[][];

/** A prober that reads the given metadata from every file. */
function proberOf(metadata: Partial<OpenedMedia>): MediaProber {
  return {
    open: async () => ({
      duration: 0,
      width: 0,
      height: 0,
      grab: async (...args) => {
        grabs.push(args);
        return poster;
      },
      close: () => undefined,
      ...metadata,
    }),
  };
}
const video = proberOf({ duration: 3, width: 1920, height: 1080 });

/** A file that says it has `size` bytes without holding them. */
function sized(name: string, type: string, size: number): File {
  const file = new File(['x'], name, { type });
  Object.defineProperty(file, 'size', { value: size });
  return file;
}

const toasts = () => workspaceStore.getState().toasts.map((t) => [t.kind, t.text]);
const storedMedia = () => db.media.toArray();

beforeEach(async () => {
  await db.open();
  await Promise.all([db.media.clear(), db.images.clear()]);
  workspaceStore.setState({ toasts: [] });
  questions.length = 0;
  answer = 0;
  grabs = [];
  setPromptLoader(async () => async (options) => {
    questions.push(options);
    return answer;
  });
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
  storageBackendStore.setState({ api: null });
  setPromptLoader(null);
});

describe('importRecordingFile', () => {
  it('stores a video with its poster as an image of the case named after the file', async () => {
    const result = await importRecordingFile(sized('przesłuchanie.final.webm', 'video/webm', 1000), 'c1', video);
    const [record] = await storedMedia();
    expect(result).toEqual({ id: record.id, kind: 'video' });
    expect(record).toMatchObject({
      caseId: 'c1',
      kind: 'video',
      mime: 'video/webm',
      name: 'przesłuchanie.final.webm',
      size: 1000,
      duration: 3,
      width: 1920,
      height: 1080,
    });
    expect(grabs).toEqual([[1, 1280, 720, 'image/jpeg', 0.85]]);
    const image = await db.images.get(record.posterImageId ?? '');
    expect(image).toMatchObject({ caseId: 'c1', mime: 'image/jpeg', width: 1280, height: 720, name: 'przesłuchanie.final.jpg' });
    expect(toasts()).toEqual([]);
  });

  it('gives audio no poster, width or height', async () => {
    await importRecordingFile(sized('rozmowa.mp3', '', 10), 'c1', proberOf({ duration: 61, width: 0, height: 0 }));
    const [record] = await storedMedia();
    expect(record).toMatchObject({ kind: 'audio', mime: 'audio/mpeg', duration: 61, posterImageId: null });
    expect(Object.keys(record)).not.toContain('width');
    expect(Object.keys(record)).not.toContain('height');
    expect(await db.images.count()).toBe(0);
  });

  it('stores a file it cannot read with duration 0 and no poster', async () => {
    const unreadable: MediaProber = { open: async () => Promise.reject(new Error('no metadata')) };
    expect(await importRecordingFile(sized('zepsuty.webm', 'video/webm', 10), 'c1', unreadable)).not.toBeNull();
    const [record] = await storedMedia();
    expect(record).toMatchObject({ duration: 0, posterImageId: null });
    expect(Object.keys(record)).not.toContain('width');
  });

  it.each([
    ['a picture', 'zdjecie.png', 'image/png'],
    ['a text with a video name', 'film.mp4', 'text/plain'],
    ['an unknown extension', 'film.avi', ''],
  ])('refuses %s with the list of formats and stores nothing', async (_name, name, type) => {
    expect(await importRecordingFile(sized(name, type, 10), 'c1', video)).toBeNull();
    expect(toasts()).toEqual([
      ['error', 'Nieobsługiwany format nagrania. Obsługiwane: MP4, WEBM, MOV, M4V, MP3, WAV, M4A, OGG, OPUS, FLAC.'],
    ]);
    expect(await storedMedia()).toEqual([]);
  });

  it('asks about a file one byte over 50 MiB, not about one of exactly 50 MiB', async () => {
    await importRecordingFile(sized('a.webm', 'video/webm', 52428800), 'c1', video);
    expect(questions).toEqual([]);
    expect(toasts()).toEqual([]);
    await importRecordingFile(sized('b.webm', 'video/webm', 52428801), 'c1', video);
    expect(questions).toEqual([
      {
        title: 'Duże nagranie (50 MB)',
        text: 'Quovra z tym nagraniem będzie trudno komuś przesłać. Możesz wrzucić je na YouTube (np. jako niepubliczne) i dodać tu link — momenty i wydarzenie działają tak samo.',
        buttons: ['Dodaj mimo to', 'Anuluj'],
        cancel: 1,
      },
    ]);
    expect((await storedMedia()).map((r) => r.name).sort()).toEqual(['a.webm', 'b.webm']);
    expect(toasts()).toEqual([['info', 'Dodano nagranie „b.webm”.']]);
  });

  it('stores nothing and says nothing when the large file is declined', async () => {
    answer = 1;
    expect(await importRecordingFile(sized('duze.mp4', 'video/mp4', 62914560), 'c1', video)).toBeNull();
    expect(questions.map((q) => q.title)).toEqual(['Duże nagranie (60 MB)']);
    expect(await storedMedia()).toEqual([]);
    expect(await db.images.count()).toBe(0);
    expect(toasts()).toEqual([]);
  });

  it('says the large file failed when the question cannot be asked', async () => {
    setPromptLoader(null);
    setPromptLoader(async () => Promise.reject(new Error('chunk load failed')));
    expect(await importRecordingFile(sized('duze.mp4', 'video/mp4', 62914560), 'c1', video)).toBeNull();
    expect(toasts()).toEqual([['error', 'Nie udało się dodać nagrania „duze.mp4”.']]);
    expect(await storedMedia()).toEqual([]);
  });

  it.each([
    ['a small file as an error toast', 1000, [['error', 'Nie udało się dodać nagrania „film.webm”.']]],
    ['a large file as the progress toast', 52428801, [['info', 'Nie udało się dodać nagrania „film.webm”.']]],
  ])('tells a failed store of %s', async (_name, size, expected) => {
    storageBackendStore.setState({
      api: { writeMediaFile: vi.fn(async () => Promise.reject(new Error('Brak folderu quovr'))) } as unknown as DesktopApi,
    });
    vi.spyOn(workspaceStore.getState(), 'flushSaves').mockResolvedValue();
    expect(await importRecordingFile(sized('film.webm', 'video/webm', size), 'c1', video)).toBeNull();
    expect(toasts()).toEqual(expected);
    expect(await storedMedia()).toEqual([]);
  });
});

describe('the progress of a large file', () => {
  type Progress = (written: number, total: number) => void;
  let report: Progress = () => undefined;
  let finish: () => void = () => undefined;

  beforeEach(() => {
    vi.spyOn(workspaceStore.getState(), 'flushSaves').mockResolvedValue();
    storageBackendStore.setState({
      api: {
        writeMediaFile: vi.fn(
          (_record: MediaRecord, _blob: Blob, progress: Progress) =>
            new Promise<void>((resolve) => {
              report = progress;
              finish = resolve;
            }),
        ),
      } as unknown as DesktopApi,
    });
  });

  it('changes the text only when the whole percentage does, and raises the toast anew once it has vanished', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    render(<Toasts />);
    const total = 62914560;
    const texts: string[] = [];
    const unsubscribe = workspaceStore.subscribe((state, before) => {
      if (state.toasts !== before.toasts) texts.push(state.toasts.map((t) => t.text).join(' | '));
    });
    const run = importRecordingFile(sized('nagranie.webm', 'video/webm', total), 'c1', video);
    await vi.waitFor(() => expect(screen.getByText('Zapisywanie nagrania „nagranie.webm”… 0%')).toBeTruthy());
    act(() => {
      report(0, total);
      report(total * 0.009, total);
      report(total * 0.01, total);
      report(total * 0.015, total);
      report(total * 0.5, total);
    });
    const first = workspaceStore.getState().toasts[0].id;
    await act(async () => vi.advanceTimersByTimeAsync(4000));
    expect(workspaceStore.getState().toasts).toEqual([]);
    act(() => report(total * 0.505, total));
    expect(workspaceStore.getState().toasts).toEqual([]);
    act(() => report(total * 0.51, total));
    expect(screen.getByRole('status').textContent).toBe('Zapisywanie nagrania „nagranie.webm”… 51%');
    expect(workspaceStore.getState().toasts[0].id).not.toBe(first);
    act(() => report(total, total));
    await act(async () => {
      finish();
      await run;
    });
    unsubscribe();
    expect(texts).toEqual([
      'Zapisywanie nagrania „nagranie.webm”… 0%',
      'Zapisywanie nagrania „nagranie.webm”… 1%',
      'Zapisywanie nagrania „nagranie.webm”… 50%',
      '',
      'Zapisywanie nagrania „nagranie.webm”… 51%',
      'Zapisywanie nagrania „nagranie.webm”… 100%',
      'Dodano nagranie „nagranie.webm”.',
    ]);
    expect(toasts()).toEqual([['info', 'Dodano nagranie „nagranie.webm”.']]);
  });
});

describe('stripExtension', () => {
  it.each([
    ['film.mp4', 'film'],
    ['akta.sprawy.webm', 'akta.sprawy'],
    ['.mp3', '.mp3'],
    ['bez rozszerzenia', 'bez rozszerzenia'],
    ['kropka.', 'kropka'],
  ])('makes %s into %s', (name, stripped) => {
    expect(stripExtension(name)).toBe(stripped);
  });
});
