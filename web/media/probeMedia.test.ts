// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { MediaKind } from './mediaTypes';
import {
  createMediaProber,
  FRAME_RETRY_MS,
  LENGTH_POLL_MS,
  MEDIA_METADATA_TIMEOUT_MS,
  probeMedia,
  type MediaProber,
  type OpenedMedia,
} from './probeMedia';

/** A media element that fires only what the test tells it to, and counts its listeners. */
class FakeMediaElement extends EventTarget {
  preload = '';
  muted = false;
  duration = Number.NaN;
  videoWidth = 0;
  videoHeight = 0;
  listeners = 0;
  loads = 0;
  private source: string | null = null;
  private time = 0;
  seeks: number[] = [];

  get src() {
    return this.source ?? '';
  }
  set src(value: string) {
    this.source = value;
  }
  get currentTime() {
    return this.time;
  }
  set currentTime(value: number) {
    this.time = value;
    this.seeks.push(value);
  }
  hasSource() {
    return this.source !== null;
  }
  removeAttribute(name: string) {
    if (name === 'src') this.source = null;
  }
  load() {
    this.loads += 1;
  }
  override addEventListener(...args: Parameters<EventTarget['addEventListener']>) {
    this.listeners += 1;
    super.addEventListener(...args);
  }
  override removeEventListener(...args: Parameters<EventTarget['removeEventListener']>) {
    this.listeners -= 1;
    super.removeEventListener(...args);
  }
  fire(name: string) {
    this.dispatchEvent(new Event(name));
  }
}

let element: FakeMediaElement;
let kinds: MediaKind[];
const revoked: string[] = [];
const prober = () =>
  createMediaProber((kind) => {
    kinds.push(kind);
    return element as unknown as HTMLMediaElement;
  });

beforeEach(() => {
  element = new FakeMediaElement();
  kinds = [];
  revoked.length = 0;
  URL.createObjectURL = vi.fn(() => 'blob:nagranie');
  URL.revokeObjectURL = vi.fn((url: string) => void revoked.push(url));
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const file = new Blob(['x'], { type: 'video/webm' });

/** A drawing context whose drawings show a picture from the `from`-th on (counted from 1). */
function drawingContext(from = 1) {
  const drawImage = vi.fn();
  const getImageData = vi.fn(() => ({
    data: new Uint8ClampedArray(drawImage.mock.calls.length >= from ? [0, 0, 0, 0, 10, 20, 30, 255] : [0, 0, 0, 0, 0, 0, 0, 0]),
  }));
  return { drawImage, getImageData };
}

describe('the page prober', () => {
  it('gives duration 0 and no poster when no metadata come within 15000 ms, and leaves nothing behind', async () => {
    vi.useFakeTimers();
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    let result: unknown = null;
    const probe = probeMedia(file, 'video', prober()).then((value) => (result = value));
    await vi.advanceTimersByTimeAsync(14999);
    expect(result).toBeNull();
    expect(element).toMatchObject({ preload: 'metadata', muted: true, src: 'blob:nagranie' });
    await vi.advanceTimersByTimeAsync(1);
    await probe;
    expect(result).toEqual({ duration: 0, poster: null });
    expect(element.listeners).toBe(0);
    expect(vi.getTimerCount()).toBe(0);
    expect([element.hasSource(), element.loads, revoked]).toEqual([false, 1, ['blob:nagranie']]);
  });

  it('ends the wait at once on an error event', async () => {
    vi.useFakeTimers();
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const probe = probeMedia(file, 'audio', prober());
    element.fire('error');
    expect(await probe).toEqual({ duration: 0, poster: null });
    expect([kinds, element.listeners, vi.getTimerCount(), revoked]).toEqual([['audio'], 0, 0, ['blob:nagranie']]);
  });

  it.each<[string, number, boolean]>([
    ['changed without an event, as WebKitGTK does for an MP3 without a Xing header', 0, false],
    ['announced by "durationchange"', Number.POSITIVE_INFINITY, true],
  ])('waits for a length the metadata did not bring: %s', async (_name, first, announced) => {
    vi.useFakeTimers();
    element.duration = first;
    let result: unknown = null;
    const probe = probeMedia(file, 'audio', prober()).then((value) => (result = value));
    await vi.advanceTimersByTimeAsync(0);
    element.fire('loadedmetadata');
    await vi.advanceTimersByTimeAsync(LENGTH_POLL_MS * 3);
    expect(result).toBeNull();
    element.duration = 20.04;
    if (announced) element.fire('durationchange');
    else await vi.advanceTimersByTimeAsync(LENGTH_POLL_MS);
    await probe;
    expect(result).toEqual({ duration: 20.04, poster: null });
    expect([element.listeners, vi.getTimerCount(), element.hasSource(), revoked]).toEqual([0, 0, false, ['blob:nagranie']]);
  });

  it('gives up a length that does not come within the 15000 ms of the probe, counted from the start, and stores 0', async () => {
    vi.useFakeTimers();
    element.duration = Number.POSITIVE_INFINITY;
    let result: unknown = null;
    const probe = probeMedia(file, 'audio', prober()).then((value) => (result = value));
    await vi.advanceTimersByTimeAsync(5000);
    element.fire('loadedmetadata');
    await vi.advanceTimersByTimeAsync(MEDIA_METADATA_TIMEOUT_MS - 5000 - 1);
    expect(result).toBeNull();
    await vi.advanceTimersByTimeAsync(1);
    await probe;
    expect(result).toEqual({ duration: 0, poster: null });
    expect([element.listeners, vi.getTimerCount(), element.hasSource(), revoked]).toEqual([0, 0, false, ['blob:nagranie']]);
  });

  it('takes the poster at 1 s scaled to 1280 on the longer side, as a JPEG at 0.85', async () => {
    const context = drawingContext();
    const { drawImage } = context;
    vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(context as never);
    const jpeg = new Blob(['jpg'], { type: 'image/jpeg' });
    const toBlob = vi.spyOn(HTMLCanvasElement.prototype, 'toBlob').mockImplementation((done) => done(jpeg));
    Object.assign(element, { duration: 3, videoWidth: 1920, videoHeight: 1080 });
    const probe = probeMedia(file, 'video', prober());
    await vi.waitFor(() => expect(element.listeners).toBe(2));
    element.fire('loadedmetadata');
    await vi.waitFor(() => expect(element.seeks).toEqual([1]));
    element.fire('seeked');
    const result = await probe;
    expect(result).toMatchObject({ duration: 3, width: 1920, height: 1080 });
    expect(result.poster).toBe(jpeg);
    expect(drawImage).toHaveBeenCalledWith(element, 0, 0, 1280, 720);
    expect(toBlob.mock.calls[0].slice(1)).toEqual(['image/jpeg', 0.85]);
    expect([element.listeners, element.hasSource(), revoked]).toEqual([0, false, ['blob:nagranie']]);
  });

  it('gives no poster without a drawing context or with an empty encoding, the size still read', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    for (const [context, encoded] of [
      [null, new Blob(['jpg'])],
      [drawingContext(), new Blob([])],
      [drawingContext(), null],
    ] as const) {
      element = new FakeMediaElement();
      vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(context as never);
      vi.spyOn(HTMLCanvasElement.prototype, 'toBlob').mockImplementation((done) => done(encoded));
      Object.assign(element, { duration: 0.5, videoWidth: 640, videoHeight: 360 });
      const probe = probeMedia(file, 'video', prober());
      await vi.waitFor(() => expect(element.listeners).toBe(2));
      element.fire('loadedmetadata');
      await vi.waitFor(() => expect(element.seeks).toEqual([0.05]));
      element.fire('seeked');
      expect(await probe).toEqual({ duration: 0.5, width: 640, height: 360, poster: null });
      expect(element.listeners).toBe(0);
    }
  });
});

describe('the poster frame of the page prober', () => {
  /** A 3 s video probed with `context` until its seek is done: the result, once it comes. */
  async function seekedProbe(context: ReturnType<typeof drawingContext>) {
    vi.useFakeTimers();
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(context as never);
    vi.spyOn(HTMLCanvasElement.prototype, 'toBlob').mockImplementation((done) => done(new Blob(['jpg'])));
    Object.assign(element, { duration: 3, videoWidth: 640, videoHeight: 360 });
    let result: Awaited<ReturnType<typeof probeMedia>> | null = null;
    const probe = probeMedia(file, 'video', prober()).then((value) => (result = value));
    await vi.advanceTimersByTimeAsync(0);
    element.fire('loadedmetadata');
    await vi.advanceTimersByTimeAsync(0);
    element.fire('seeked');
    await vi.advanceTimersByTimeAsync(0);
    return { probe, result: () => result };
  }

  it('is drawn again while the drawing comes out empty, until it shows', async () => {
    const context = drawingContext(3);
    const { probe, result } = await seekedProbe(context);
    expect([context.drawImage.mock.calls.length, result()]).toEqual([1, null]);
    await vi.advanceTimersByTimeAsync(2 * FRAME_RETRY_MS);
    await probe;
    expect(context.drawImage).toHaveBeenCalledTimes(3);
    expect(result()?.poster).toBeInstanceOf(Blob);
  });

  it('gives no poster when nothing shows within 15000 ms, and leaves nothing behind', async () => {
    const context = drawingContext(Number.POSITIVE_INFINITY);
    const { probe, result } = await seekedProbe(context);
    await vi.advanceTimersByTimeAsync(MEDIA_METADATA_TIMEOUT_MS - FRAME_RETRY_MS);
    expect(result()).toBeNull();
    await vi.advanceTimersByTimeAsync(FRAME_RETRY_MS);
    await probe;
    expect(result()).toEqual({ duration: 3, width: 640, height: 360, poster: null });
    expect([element.listeners, vi.getTimerCount(), element.hasSource(), revoked]).toEqual([0, 0, false, ['blob:nagranie']]);
  });
});

/** A prober that opens with the given metadata and records its grabs and closes. */
function fakeProber(metadata: Partial<OpenedMedia> | Error) {
  const grabs: unknown[][] = [];
  let closed = 0;
  const prober: MediaProber = {
    async open() {
      if (metadata instanceof Error) throw metadata;
      return {
        duration: 0,
        width: 0,
        height: 0,
        grab: async (...args) => {
          grabs.push(args);
          return new Blob(['frame']);
        },
        close: () => void (closed += 1),
        ...metadata,
      };
    },
  };
  return { prober, grabs, closed: () => closed };
}

describe('probeMedia', () => {
  it.each<[string, number, number, number]>([
    ['a 0.5 s video at a tenth of it', 0.5, 0.5, 0.05],
    ['a video of exactly 1 s at 1 s', 1, 1, 1],
    ['a long video at 1 s', 3600, 3600, 1],
    ['a video of unknown length at 0', Number.POSITIVE_INFINITY, 0, 0],
    ['a video whose length is no number at 0', Number.NaN, 0, 0],
  ])('takes the poster of %s', async (_name, duration, expected, time) => {
    const { prober, grabs, closed } = fakeProber({ duration, width: 800, height: 2000 });
    const result = await probeMedia(file, 'video', prober);
    expect(result).toMatchObject({ duration: expected, width: 800, height: 2000 });
    expect(grabs).toEqual([[time, 512, 1280, 'image/jpeg', 0.85]]);
    expect(closed()).toBe(1);
  });

  it.each<[string, MediaKind, Partial<OpenedMedia>]>([
    ['audio', 'audio', { duration: 12, width: 0, height: 0 }],
    ['audio even when a size is reported', 'audio', { duration: 12, width: 640, height: 480 }],
    ['a video without a frame size', 'video', { duration: 12, width: 640, height: 0 }],
  ])('gives %s no poster and no size', async (_name, kind, metadata) => {
    const { prober, grabs, closed } = fakeProber(metadata);
    expect(await probeMedia(file, kind, prober)).toEqual({ duration: 12, poster: null });
    expect([grabs, closed()]).toEqual([[], 1]);
  });

  it('keeps the size and length when the frame cannot be taken, and closes the file', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const { prober, closed } = fakeProber({
      duration: 4,
      width: 320,
      height: 240,
      grab: async () => {
        throw new Error('seek timed out');
      },
    });
    expect(await probeMedia(file, 'video', prober)).toEqual({ duration: 4, width: 320, height: 240, poster: null });
    expect(closed()).toBe(1);
  });
});
