// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { newRecording } from '../../model/elementFactories';
import type { MediaRecord } from '../../model/registryRecords';
import { storageBackendStore, type DesktopApi } from '../../model/storageBackendStore';
import { workspaceStore } from '../../model/workspaceStore';
import { FileRecordingPlayer, MISSING_RECORDING_TEXT, UNPLAYABLE_RECORDING_TEXT } from './FileRecordingPlayer';
import { REVEAL_FAILED_MESSAGE } from './revealRecording';

const resolveMediaUrl = vi.hoisted(() => vi.fn<(record: MediaRecord) => Promise<string | null>>());
vi.mock('../../model/mediaFiles', () => ({ resolveMediaUrl, openExternalUrl: vi.fn() }));

const record = (id: string, kind: 'video' | 'audio' = 'video'): MediaRecord => ({
  id,
  caseId: 'c',
  kind,
  mime: kind === 'video' ? 'video/webm' : 'audio/ogg',
  name: `${id}.webm`,
  size: 10,
  duration: 3,
  posterImageId: null,
  createdAt: 1,
});
const el = { ...newRecording({ x: 0, y: 0 }, { mediaId: 'a', kind: 'video', title: 'Przesłuchanie' }), id: 'rec' };

/** A promise with its resolve outside. */
function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((done) => (resolve = done));
  return { promise, resolve };
}

function show(rec: MediaRecord | null, missing = false) {
  return render(<FileRecordingPlayer el={el} rec={rec} missing={missing} onMoments={() => undefined} />);
}
const mediaText = () => document.querySelector('.player-media')?.textContent;

beforeEach(() => {
  resolveMediaUrl.mockReset();
  workspaceStore.setState({ toasts: [] });
});

afterEach(() => {
  cleanup();
  storageBackendStore.setState({ api: null });
});

describe('the file player', () => {
  it('loads, then plays the video with seeking from the moments', async () => {
    const url = deferred<string | null>();
    resolveMediaUrl.mockReturnValue(url.promise);
    show(record('a'));
    expect(mediaText()).toBe('Wczytywanie…');
    expect(screen.queryByRole('button', { name: '+ Moment tutaj' })).toBeNull();
    await act(async () => url.resolve('blob:a'));
    const video = document.querySelector('video.player-video') as HTMLVideoElement;
    expect([video.getAttribute('src'), video.getAttribute('preload'), video.controls, video.getAttribute('aria-label')]).toEqual([
      'blob:a',
      'metadata',
      true,
      'Przesłuchanie',
    ]);
    expect(screen.getByRole('button', { name: '+ Moment tutaj' })).not.toBeNull();
  });

  it('plays an audio record in an audio element', async () => {
    resolveMediaUrl.mockResolvedValue('blob:b');
    show(record('b', 'audio'));
    await act(async () => undefined);
    expect(document.querySelector('audio.player-audio')?.getAttribute('src')).toBe('blob:b');
  });

  it.each([
    ['a missing file', true, 'blob:a'],
    ['no address', false, null],
    ['a failed lookup', false, 'fail'],
  ])('says the file is missing for %s, with a time field for new moments', async (_name, missing, answer) => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    resolveMediaUrl.mockImplementation(() => (answer === 'fail' ? Promise.reject(new Error('x')) : Promise.resolve(answer)));
    show(record('a'), missing);
    await act(async () => undefined);
    expect(mediaText()).toBe(MISSING_RECORDING_TEXT);
    expect(screen.getByRole('textbox', { name: 'Czas nowego momentu' })).not.toBeNull();
    expect(screen.queryByRole('button', { name: /^Odtwórz od/ })).toBeNull();
  });

  it('drops an address that comes for an earlier record', async () => {
    const first = deferred<string | null>();
    const second = deferred<string | null>();
    resolveMediaUrl.mockReturnValueOnce(first.promise).mockReturnValueOnce(second.promise);
    const view = show(record('a'));
    view.rerender(<FileRecordingPlayer el={el} rec={record('b')} missing={false} onMoments={() => undefined} />);
    await act(async () => first.resolve('blob:a'));
    expect(mediaText()).toBe('Wczytywanie…');
    await act(async () => second.resolve('blob:b'));
    expect(document.querySelector('video')?.getAttribute('src')).toBe('blob:b');
  });

  it('says it cannot play the file after a media error; only the desktop host offers the folder', async () => {
    resolveMediaUrl.mockResolvedValue('blob:a');
    const rec = record('a');
    const view = show(rec);
    await act(async () => undefined);
    fireEvent.error(document.querySelector('video')!);
    expect(screen.getByRole('alert').textContent).toBe(UNPLAYABLE_RECORDING_TEXT);
    expect(screen.queryByRole('button', { name: 'Pokaż w folderze' })).toBeNull();

    const revealMedia = vi.fn(() => Promise.reject(new Error('Brak dostępu')));
    act(() => storageBackendStore.setState({ api: { revealMedia } as unknown as DesktopApi }));
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    fireEvent.click(screen.getByRole('button', { name: 'Pokaż w folderze' }));
    await vi.waitFor(() => expect(workspaceStore.getState().toasts.map((t) => [t.kind, t.text])).toEqual([['error', REVEAL_FAILED_MESSAGE]]));
    expect(revealMedia).toHaveBeenCalledWith(rec);

    // A new reading of the record starts again from loading.
    resolveMediaUrl.mockReturnValue(new Promise(() => undefined));
    view.rerender(<FileRecordingPlayer el={el} rec={{ ...rec }} missing={false} onMoments={() => undefined} />);
    expect(mediaText()).toBe('Wczytywanie…');
  });
});
