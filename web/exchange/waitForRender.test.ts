import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { beginImageLoad, imagesIdle, whenImagesLoaded } from '../maps/imageLoads';
import { waitForRender } from './waitForRender';

let frames = 0;
let onFrame: (frame: number) => void = () => {};
const openLoads: Array<() => void> = [];

function scene() {
  const texts = [{ _setTextData: vi.fn() }];
  return { texts, find: vi.fn(() => texts), batchDraw: vi.fn() };
}

/** Starts a picture load that ends a few milliseconds later. */
function shortLoad(): void {
  const end = beginImageLoad();
  setTimeout(end, 3);
}

beforeEach(() => {
  frames = 0;
  onFrame = () => {};
  vi.stubGlobal('requestAnimationFrame', (callback: FrameRequestCallback) => {
    setTimeout(() => {
      frames += 1;
      onFrame(frames);
      callback(frames);
    }, 0);
    return frames;
  });
});

afterEach(async () => {
  for (const end of openLoads.splice(0)) end();
  vi.unstubAllGlobals();
  await whenImagesLoaded();
});

describe('waitForRender', () => {
  it('measures the texts again and, with nothing loading, waits two frames', async () => {
    const stage = scene();
    await waitForRender(stage, new AbortController().signal);
    expect(stage.texts[0]._setTextData).toHaveBeenCalledOnce();
    expect(stage.batchDraw).toHaveBeenCalledOnce();
    expect(frames).toBe(2);
  });

  it('waits for the pictures loading, and makes another pass while a redraw starts new loads', async () => {
    const first = beginImageLoad();
    openLoads.push(first);
    // The redraws of the first two passes ask for finer pictures.
    onFrame = (frame) => {
      if (frame === 2 || frame === 4) shortLoad();
    };
    let settled = false;
    const waiting = waitForRender(scene(), new AbortController().signal).then(() => (settled = true));
    await new Promise((resolve) => setTimeout(resolve, 5));
    expect(frames).toBe(0);
    first();
    await waiting;
    expect(settled).toBe(true);
    expect(frames).toBe(6);
  });

  it('goes on after 10 passes when every redraw starts new loads', async () => {
    onFrame = (frame) => {
      if (frame % 2 === 0) shortLoad();
    };
    await waitForRender(scene(), new AbortController().signal);
    expect(frames).toBe(20);
  });

  it('returns as soon as the signal aborts while pictures load', async () => {
    openLoads.push(beginImageLoad());
    const controller = new AbortController();
    const waiting = waitForRender(scene(), controller.signal);
    await new Promise((resolve) => setTimeout(resolve, 5));
    controller.abort();
    await waiting;
    expect(frames).toBe(0);
    expect(imagesIdle()).toBe(false);
  });

  it('goes on with the fallback fonts when the board fonts fail to load', async () => {
    vi.stubGlobal('document', { fonts: { load: () => Promise.reject(new Error('offline')), ready: Promise.resolve() } });
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const stage = scene();
    await waitForRender(stage, new AbortController().signal);
    expect(warn).toHaveBeenCalledOnce();
    expect(stage.batchDraw).toHaveBeenCalledOnce();
    expect(frames).toBe(2);
    warn.mockRestore();
  });
});
