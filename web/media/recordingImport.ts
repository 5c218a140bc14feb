// Recording files stored as media records: the kind is checked, a large file
// needs the user's word, the file is probed for its length, size and poster
// frame, and its bytes are stored (with a progress toast when large).
import { dbDeleteImage, dbPutImage } from '../model/persistence';
import { storeMediaFile } from '../model/mediaFiles';
import { newId } from '../model/recordHelpers';
import type { ImageRecord, MediaRecord } from '../model/registryRecords';
import { workspaceStore } from '../model/workspaceStore';
import { askPrompt } from '../ui/askPrompt';
import { fitSize } from './imageImport';
import { detectMediaKind, type MediaKind } from './mediaTypes';
import { mediaProber, POSTER_WIDTH, probeMedia, type MediaProber } from './probeMedia';
import { progressToast } from './progressToast';

/** A file larger than this (strictly) needs the user's word and is stored with a progress toast. */
export const LARGE_RECORDING_BYTES = 52428800;

export const UNSUPPORTED_RECORDING_MESSAGE =
  'Nieobsługiwany format nagrania. Obsługiwane: MP4, WEBM, MOV, M4V, MP3, WAV, M4A, OGG, OPUS, FLAC.';
export const recordingFailedMessage = (name: string) => `Nie udało się dodać nagrania „${name}”.`;
export const recordingSavingMessage = (name: string, percent: number) => `Zapisywanie nagrania „${name}”… ${percent}%`;
export const recordingAddedMessage = (name: string) => `Dodano nagranie „${name}”.`;

export interface StoredRecording {
  id: string;
  kind: MediaKind;
}

/** The name up to its last dot, unless that dot is the first character. */
export function stripExtension(name: string): string {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(0, dot) : name;
}

/** Asks whether a large file is to be added; true only for "Dodaj mimo to". */
export async function confirmLargeRecording(file: Blob): Promise<boolean> {
  const megabytes = Math.round(file.size / 1048576);
  const answer = await askPrompt({
    title: `Duże nagranie (${megabytes} MB)`,
    text: 'Quovra z tym nagraniem będzie trudno komuś przesłać. Możesz wrzucić je na YouTube (np. jako niepubliczne) i dodać tu link — momenty i wydarzenie działają tak samo.',
    buttons: ['Dodaj mimo to', 'Anuluj'],
    cancel: 1,
  });
  return answer === 0;
}

/** Percentages of a store's progress, reported only when the whole number changes. */
function percentReporter(show: (percent: number) => void): (written: number, total: number) => void {
  let last = 0;
  return (written, total) => {
    const percent = total === 0 ? 100 : Math.floor((written / total) * 100);
    if (percent === last) return;
    last = percent;
    show(percent);
  };
}

/**
 * Stores the file as a recording of the case: {id, kind}, or null when it
 * was refused, declined or failed (the user has then been told, except for a
 * declined question). Once `signal` is aborted (the window closes without
 * waiting) it stores nothing more, takes back its poster and gives null.
 */
export async function importRecordingFile(
  file: File,
  caseId: string,
  prober: MediaProber = mediaProber,
  signal?: AbortSignal,
): Promise<StoredRecording | null> {
  const toast = workspaceStore.getState().toast;
  const detected = detectMediaKind(file);
  if (detected === null) {
    toast('error', UNSUPPORTED_RECORDING_MESSAGE);
    return null;
  }
  const isLarge = file.size > LARGE_RECORDING_BYTES;
  if (isLarge) {
    let confirmed: boolean;
    try {
      confirmed = await confirmLargeRecording(file);
    } catch (failure) {
      // Without the question the file cannot be added; the user is told so.
      console.warn('Nie udało się zapytać o duże nagranie', failure);
      toast('error', recordingFailedMessage(file.name));
      return null;
    }
    if (!confirmed) return null;
  }
  const probe = await probeMedia(file, detected.kind, prober);
  if (signal?.aborted) return null;
  let showProgress: ((text: string) => void) | null = null;
  let posterImageId: string | null = null;
  try {
    if (probe.poster !== null && probe.width !== undefined && probe.height !== undefined) {
      const size = fitSize(probe.width, probe.height, POSTER_WIDTH);
      const poster: ImageRecord = {
        id: newId(),
        caseId,
        blob: probe.poster,
        mime: 'image/jpeg',
        width: size.width,
        height: size.height,
        name: `${stripExtension(file.name)}.jpg`,
        createdAt: Date.now(),
      };
      await dbPutImage(poster);
      posterImageId = poster.id;
    }
    const record: MediaRecord = {
      id: newId(),
      caseId,
      kind: detected.kind,
      mime: detected.mime,
      name: file.name,
      size: file.size,
      duration: probe.duration,
      ...(probe.width && probe.height ? { width: probe.width, height: probe.height } : {}),
      posterImageId,
      createdAt: Date.now(),
    };
    let progress: ((written: number, total: number) => void) | undefined;
    if (isLarge) {
      const show = progressToast(recordingSavingMessage(file.name, 0));
      showProgress = show;
      progress = percentReporter((percent) => show(recordingSavingMessage(file.name, percent)));
    }
    await storeMediaFile(record, file, progress, signal);
    showProgress?.(recordingAddedMessage(file.name));
    return { id: record.id, kind: record.kind };
  } catch (failure) {
    if (signal?.aborted) {
      // Given up: the poster goes with the recording it was made for.
      if (posterImageId !== null) {
        await dbDeleteImage(posterImageId).catch((again: unknown) => console.warn('Nie usunięto klatki porzuconego nagrania', again));
      }
      return null;
    }
    console.warn('Nie udało się dodać nagrania', failure);
    if (showProgress !== null) showProgress(recordingFailedMessage(file.name));
    else toast('error', recordingFailedMessage(file.name));
    return null;
  }
}
