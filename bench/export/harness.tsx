// The board harness (the application root) with the PNG renderer reachable
// through `window.__exportBench`, and meters of the time spent capturing,
// reading captured pixels and deflating. For bench/export/renderPng.mjs only.
import { Zlib } from 'fflate';
import Konva from 'konva';
import '../../e2e/board/harness/harness';
import { renderPng } from '../../web/exchange/renderPng';
import { waitForRender } from '../../web/exchange/waitForRender';

const meter = { capture: 0, read: 0, deflate: 0, captures: 0 };

const push = Zlib.prototype.push;
Zlib.prototype.push = function timedPush(this: Zlib, chunk: Uint8Array, final?: boolean) {
  const start = performance.now();
  push.call(this, chunk, final);
  meter.deflate += performance.now() - start;
};

const getImageData = CanvasRenderingContext2D.prototype.getImageData;
CanvasRenderingContext2D.prototype.getImageData = function timedRead(this: CanvasRenderingContext2D, ...args: Parameters<typeof getImageData>) {
  const start = performance.now();
  const data = getImageData.apply(this, args);
  meter.read += performance.now() - start;
  return data;
};

/**
 * Renders a square board region (board units) at `scale` output pixels per
 * unit as the board export does: the stage rectangle of the region, at the
 * ratio of the scale to the view's scale.
 */
async function renderRegion(region: { x: number; y: number; side: number }, scale: number) {
  const stage = Konva.stages[0];
  await waitForRender(stage, new AbortController().signal);
  const s = stage.scaleX();
  const origin = { x: region.x * s + stage.x(), y: region.y * s + stage.y() };
  const side = Math.round(region.side * scale);
  const toCanvas = stage.toCanvas.bind(stage);
  stage.toCanvas = ((config) => {
    const start = performance.now();
    const canvas = toCanvas(config);
    meter.capture += performance.now() - start;
    meter.captures += 1;
    return canvas;
  }) as typeof stage.toCanvas;
  Object.assign(meter, { capture: 0, read: 0, deflate: 0, captures: 0 });
  const start = performance.now();
  try {
    const blob = await renderPng(stage, origin, side, side, scale / s);
    return { total: performance.now() - start, bytes: blob.size, side, ratio: scale / s, ...meter };
  } finally {
    stage.toCanvas = toCanvas;
  }
}

(window as unknown as { __exportBench: unknown }).__exportBench = { renderRegion };
