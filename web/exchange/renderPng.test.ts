import { describe, expect, it } from 'vitest';
import { ExportCancelled } from './exportCancelled';
import { blobBytes, readPng, unfilteredPixels } from './pngFixtures';
import { type CaptureCanvas, type CaptureStage, renderPng } from './renderPng';

interface Capture {
  x: number;
  y: number;
  width: number;
  height: number;
  pixelRatio: number;
}

/** The colour of an output pixel at (px, py) of the stage drawn at some ratio, from its place. */
const colourAt = (px: number, py: number) => [px & 0xff, py & 0xff, ((px >> 8) & 0x0f) * 16 + ((py >> 8) & 0x0f), 255];

/**
 * A stage that records its captures and draws each as the browser would: a
 * bitmap of the truncated size whose pixel (i, j) is the output pixel
 * (x × ratio + i, y × ratio + j). `limit` caps the bitmap as a browser
 * refusing a large canvas would; `released` counts canvases set to 0 × 0.
 */
function fakeStage({
  limit = () => Infinity,
  onCapture,
}: { limit?: (captureIndex: number) => number; onCapture?: (capture: Capture) => void } = {}) {
  const captures: Capture[] = [];
  const canvases: CaptureCanvas[] = [];
  const stage: CaptureStage = {
    toCanvas(config) {
      captures.push(config);
      onCapture?.(config);
      const most = limit(captures.length - 1);
      const left = Math.round(config.x * config.pixelRatio);
      const top = Math.round(config.y * config.pixelRatio);
      const canvas: CaptureCanvas = {
        width: Math.min(most, Math.floor(config.width * config.pixelRatio)),
        height: Math.min(most, Math.floor(config.height * config.pixelRatio)),
        getContext: () => ({
          getImageData: (x, y, w, h) => {
            if (x + w > canvas.width || y + h > canvas.height) throw new Error('read outside the canvas');
            const data = new Uint8ClampedArray(w * h * 4);
            for (let j = 0; j < h; j += 1) {
              for (let i = 0; i < w; i += 1) data.set(colourAt(left + x + i, top + y + j), (j * w + i) * 4);
            }
            return { data };
          },
        }),
      };
      canvases.push(canvas);
      return canvas;
    },
  };
  return { stage, captures, canvases };
}

async function pixelsOf(blob: Blob) {
  const png = readPng(await blobBytes(blob));
  return { width: png.width, height: png.height, pixels: unfilteredPixels(png) };
}

describe('renderPng', () => {
  it.each([
    ['1024 rows: one band', 1, 1024, [[0, 0, 1, 1024]]],
    ['1025 rows: two bands, the second of 1 row', 1, 1025, [[0, 0, 1, 1024], [0, 1024, 1, 1]]],
    ['4097 columns: two tiles of 4096 and 1', 4097, 1, [[0, 0, 4096, 1], [4096, 0, 1, 1]]],
  ] as const)('%s', async (_name, width, height, tiles) => {
    const { stage, captures, canvases } = fakeStage();
    const progress: Array<[number, number]> = [];
    const blob = await renderPng(stage, { x: 0, y: 0 }, width, height, 1, { onProgress: (done, all) => progress.push([done, all]) });
    expect(captures).toEqual(tiles.map(([x, y, w, h]) => ({ x, y, width: w + 0.01, height: h + 0.01, pixelRatio: 1 })));
    expect(canvases.every((canvas) => canvas.width === 0 && canvas.height === 0)).toBe(true);
    expect(progress).toEqual(Array.from({ length: progress.length }, (_, i) => [i + 1, progress.length]));
    expect(progress.length).toBe(new Set(tiles.map((t) => t[1])).size);
    const image = await pixelsOf(blob);
    expect([image.width, image.height]).toEqual([width, height]);
  });

  it('asks for the area in stage pixels from the origin at the ratio, and puts every pixel in its place', async () => {
    const { stage, captures } = fakeStage();
    const origin = { x: 100, y: -40 };
    const blob = await renderPng(stage, origin, 10, 7, 2, { tile: 4, bandRows: 3 });
    expect(captures.map((c) => [c.x, c.y, c.width, c.height, c.pixelRatio])).toEqual([
      [100, -40, 4.01 / 2, 3.01 / 2, 2],
      [102, -40, 4.01 / 2, 3.01 / 2, 2],
      [104, -40, 2.01 / 2, 3.01 / 2, 2],
      [100, -38.5, 4.01 / 2, 3.01 / 2, 2],
      [102, -38.5, 4.01 / 2, 3.01 / 2, 2],
      [104, -38.5, 2.01 / 2, 3.01 / 2, 2],
      [100, -37, 4.01 / 2, 1.01 / 2, 2],
      [102, -37, 4.01 / 2, 1.01 / 2, 2],
      [104, -37, 2.01 / 2, 1.01 / 2, 2],
    ]);
    const { pixels } = await pixelsOf(blob);
    for (let y = 0; y < 7; y += 1) {
      for (let x = 0; x < 10; x += 1) {
        expect([...pixels.subarray((y * 10 + x) * 4, (y * 10 + x) * 4 + 4)], `pixel ${x}, ${y}`).toEqual(colourAt(200 + x, -80 + y));
      }
    }
  });

  it('never makes a band taller than a tile', async () => {
    const { stage, captures } = fakeStage();
    await renderPng(stage, { x: 0, y: 0 }, 2, 5, 1, { tile: 2, bandRows: 1024 });
    expect(captures.map((c) => [c.y, c.height])).toEqual([[0, 2.01], [2, 2.01], [4, 1.01]]);
  });

  it('leaves transparent what a smaller capture could not give, also after a band that came whole', async () => {
    // The first band (rows 0..3) comes whole, the second (rows 4..7) 3 × 3.
    const { stage } = fakeStage({ limit: (index) => (index === 0 ? Infinity : 3) });
    const { pixels } = await pixelsOf(await renderPng(stage, { x: 0, y: 0 }, 5, 8, 1, { tile: 5, bandRows: 4 }));
    for (let y = 0; y < 8; y += 1) {
      for (let x = 0; x < 5; x += 1) {
        const expected = y < 4 || (x < 3 && y < 7) ? colourAt(x, y) : [0, 0, 0, 0];
        expect([...pixels.subarray((y * 5 + x) * 4, (y * 5 + x) * 4 + 4)], `pixel ${x}, ${y}`).toEqual(expected);
      }
    }
  });

  it('stops with ExportCancelled when aborted during the second band and captures nothing more', async () => {
    const controller = new AbortController();
    let count = 0;
    const { stage, captures, canvases } = fakeStage({
      onCapture: () => {
        count += 1;
        // The first tile of the second band.
        if (count === 3) controller.abort();
      },
    });
    const progress: number[] = [];
    const render = renderPng(stage, { x: 0, y: 0 }, 4097, 3, 1, {
      bandRows: 1,
      signal: controller.signal,
      onProgress: (done) => progress.push(done),
    });
    await expect(render).rejects.toBeInstanceOf(ExportCancelled);
    expect(captures.map((c) => [c.x, c.y])).toEqual([[0, 0], [4096, 0], [0, 1]]);
    expect(progress).toEqual([1]);
    expect(canvases.every((canvas) => canvas.width === 0)).toBe(true);
  });

  it('releases the canvas of a capture it could not read, and fails', async () => {
    const canvas: CaptureCanvas = { width: 1, height: 1, getContext: () => null };
    const stage: CaptureStage = { toCanvas: () => canvas };
    await expect(renderPng(stage, { x: 0, y: 0 }, 1, 1, 1)).rejects.toThrow('no 2-D context');
    expect([canvas.width, canvas.height]).toEqual([0, 0]);
  });
});
