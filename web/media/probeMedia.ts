// What a recording file holds before it is stored: its length, its frame size
// and, for a video, a poster frame. The file is read by a media element of
// its own that is never shown; whatever happens, the element and its address
// are released when the probe ends.
import { fitSize } from './imageImport';
import type { MediaKind } from './mediaTypes';

/** The longer side of a poster frame; a smaller frame is never enlarged. */
export const POSTER_WIDTH = 1280;
export const POSTER_QUALITY = 0.85;
/** The longest wait for a probing element's metadata and for each of its seeks. */
export const MEDIA_METADATA_TIMEOUT_MS = 15000;

export interface ProbeResult {
  /** Seconds; 0 when it cannot be read. */
  duration: number;
  /** The frame size, for a video whose size was read. */
  width?: number;
  height?: number;
  poster: Blob | null;
}

/** A recording file opened for reading its metadata and frames. */
export interface OpenedMedia {
  duration: number;
  width: number;
  height: number;
  /** The frame at `time` seconds, scaled to width × height and encoded; null when none came out. */
  grab(time: number, width: number, height: number, type: string, quality: number): Promise<Blob | null>;
  close(): void;
}

export interface MediaProber {
  /** Fails when the metadata cannot be read. */
  open(file: Blob, kind: MediaKind): Promise<OpenedMedia>;
}

/**
 * Resolves on the element's event, fails on its "error" event or after the
 * time-out; the listeners and the timer go in every case.
 */
export function waitForMediaEvent(
  element: HTMLMediaElement,
  name: string,
  timeoutMs: number = MEDIA_METADATA_TIMEOUT_MS,
): Promise<void> {
  return new Promise<void>((resolve, reject) => {
    const finish = (failure?: Error) => {
      clearTimeout(timer);
      element.removeEventListener(name, onEvent);
      element.removeEventListener('error', onError);
      if (failure) reject(failure);
      else resolve();
    };
    const onEvent = () => finish();
    const onError = () => finish(new Error(`media error while waiting for ${name}`));
    const timer = setTimeout(() => finish(new Error(`no ${name} within ${timeoutMs} ms`)), timeoutMs);
    element.addEventListener(name, onEvent);
    element.addEventListener('error', onError);
  });
}

function encode(canvas: HTMLCanvasElement, type: string, quality: number): Promise<Blob | null> {
  return new Promise((resolve) => canvas.toBlob((blob) => resolve(blob && blob.size > 0 ? blob : null), type, quality));
}

/** How long to wait before drawing the frame again while it comes out empty. */
export const FRAME_RETRY_MS = 50;

/** Whether anything was drawn: a video frame paints opaque pixels. */
function hasPicture(context: CanvasRenderingContext2D, width: number, height: number): boolean {
  const pixels = context.getImageData(0, 0, width, height).data;
  for (let i = 3; i < pixels.length; i += 4) if (pixels[i] !== 0) return true;
  return false;
}

/**
 * Draws the element's current frame scaled into the context; false when
 * nothing came out within the time-out. WebKitGTK now and then reports the
 * seek done before its player holds the frame, and the drawing is then empty,
 * so the frame is drawn again until it shows.
 */
async function drawFrame(
  context: CanvasRenderingContext2D,
  video: HTMLVideoElement,
  width: number,
  height: number,
  timeoutMs: number = MEDIA_METADATA_TIMEOUT_MS,
): Promise<boolean> {
  for (let waited = 0; ; waited += FRAME_RETRY_MS) {
    context.drawImage(video, 0, 0, width, height);
    if (hasPicture(context, width, height)) return true;
    if (waited >= timeoutMs) return false;
    await new Promise((resolve) => setTimeout(resolve, FRAME_RETRY_MS));
  }
}

/** How often a length not yet known is looked at again. */
export const LENGTH_POLL_MS = 100;

const isKnownLength = (duration: number) => Number.isFinite(duration) && duration > 0;

/**
 * Resolves once the element knows its length, on its "error" event or when
 * the time is up; the listeners and timers go in every case. An MP3 without
 * a header that states its length (as many recorders write it) has none when
 * its metadata arrive: the engine works it out from the first frames soon
 * after, and WebKitGTK then changes the length without a "durationchange",
 * so the length is also looked at again every LENGTH_POLL_MS.
 */
function waitForLength(element: HTMLMediaElement, timeoutMs: number): Promise<void> {
  if (isKnownLength(element.duration) || timeoutMs <= 0) return Promise.resolve();
  return new Promise<void>((resolve) => {
    const finish = () => {
      clearTimeout(timer);
      clearInterval(poll);
      element.removeEventListener('durationchange', check);
      element.removeEventListener('error', finish);
      resolve();
    };
    const check = () => {
      if (isKnownLength(element.duration)) finish();
    };
    const timer = setTimeout(finish, timeoutMs);
    const poll = setInterval(check, LENGTH_POLL_MS);
    element.addEventListener('durationchange', check);
    element.addEventListener('error', finish);
  });
}

/** The page's prober; `makeElement` is replaced by tests. */
export function createMediaProber(
  makeElement: (kind: MediaKind) => HTMLMediaElement = (kind) => document.createElement(kind),
): MediaProber {
  return {
    async open(file, kind) {
      const url = URL.createObjectURL(file);
      const element = makeElement(kind);
      const release = () => {
        element.removeAttribute('src');
        element.load();
        URL.revokeObjectURL(url);
      };
      try {
        element.preload = 'metadata';
        element.muted = true;
        const opened = Date.now();
        const metadata = waitForMediaEvent(element, 'loadedmetadata');
        element.src = url;
        await metadata;
        // Within the same time limit as the metadata.
        await waitForLength(element, MEDIA_METADATA_TIMEOUT_MS - (Date.now() - opened));
      } catch (failure) {
        release();
        throw failure;
      }
      const video = element as HTMLVideoElement;
      return {
        duration: element.duration,
        width: video.videoWidth ?? 0,
        height: video.videoHeight ?? 0,
        async grab(time, width, height, type, quality) {
          const seeked = waitForMediaEvent(element, 'seeked');
          element.currentTime = time;
          await seeked;
          const canvas = document.createElement('canvas');
          canvas.width = width;
          canvas.height = height;
          const context = canvas.getContext('2d', { willReadFrequently: true });
          if (!context) return null;
          if (!(await drawFrame(context, video, width, height))) return null;
          return encode(canvas, type, quality);
        },
        close: release,
      };
    },
  };
}

export const mediaProber: MediaProber = createMediaProber();

/** The probe of a recording file; never fails: what cannot be read is 0 or null. */
export async function probeMedia(file: Blob, kind: MediaKind, prober: MediaProber = mediaProber): Promise<ProbeResult> {
  let media: OpenedMedia;
  try {
    media = await prober.open(file, kind);
  } catch (failure) {
    console.warn('Nie udało się odczytać nagrania', failure);
    return { duration: 0, poster: null };
  }
  try {
    const duration = Number.isFinite(media.duration) && media.duration > 0 ? media.duration : 0;
    const { width, height } = media;
    if (kind === 'audio' || !(width > 0 && height > 0)) return { duration, poster: null };
    const size = fitSize(width, height, POSTER_WIDTH);
    const time = duration >= 1 ? 1 : duration / 10;
    let poster: Blob | null = null;
    try {
      poster = await media.grab(time, size.width, size.height, 'image/jpeg', POSTER_QUALITY);
    } catch (failure) {
      console.warn('Nie udało się pobrać klatki nagrania', failure);
    }
    return { duration, width, height, poster };
  } finally {
    media.close();
  }
}
