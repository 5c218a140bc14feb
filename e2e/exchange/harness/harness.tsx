// A test-only page for the PNG export's pieces in a real browser: the tiled
// renderer against one capture of a scene-graph stage, the wait for the scene
// to settle against redraws that start picture loads, and the resolution
// picker in a themed panel. Everything is reached through
// `window.__exportHarness`. Built separately from the product.
import { composePage } from '../../../web/compose';
import Konva from 'konva';
import { createRoot, type Root } from 'react-dom/client';
import { flushSync } from 'react-dom';
import { beginImageLoad, imagesIdle } from '../../../web/maps/imageLoads';
import { type ExportResolution, type RegionSize } from '../../../web/exchange/exportSettings';
import { renderPng } from '../../../web/exchange/renderPng';
import { ResolutionPicker } from '../../../web/exchange/ResolutionPicker';
import { waitForRender } from '../../../web/exchange/waitForRender';
import { loadFonts } from '../../../web/ui/fonts';
import { applyStoredTheme } from '../../../web/ui/theme';
import '../../../web/styles/index.css';

// The page as the application composes it.
composePage();

applyStoredTheme();

// The scene: a picture of 4100 × 1030 stage pixels, each pixel a checkerboard
// square (red 0 or 255) that also carries its own column and row (green and
// blue), so a tile put one pixel off or a lost row shows in the comparison.
const SCENE_WIDTH = 4100;
const SCENE_HEIGHT = 1030;

function stageHost(): HTMLDivElement {
  const host = document.createElement('div');
  host.style.cssText = 'position:fixed;left:0;top:0;width:800px;height:600px;';
  document.body.append(host);
  return host;
}

function checkerboardCanvas(): HTMLCanvasElement {
  const canvas = document.createElement('canvas');
  canvas.width = SCENE_WIDTH;
  canvas.height = SCENE_HEIGHT;
  const context = canvas.getContext('2d');
  if (!context) throw new Error('no 2-D context');
  const image = context.createImageData(SCENE_WIDTH, SCENE_HEIGHT);
  for (let y = 0; y < SCENE_HEIGHT; y += 1) {
    for (let x = 0; x < SCENE_WIDTH; x += 1) {
      const i = (y * SCENE_WIDTH + x) * 4;
      image.data[i] = (x + y) % 2 === 0 ? 255 : 0;
      image.data[i + 1] = x & 0xff;
      image.data[i + 2] = y & 0xff;
      image.data[i + 3] = 255;
    }
  }
  context.putImageData(image, 0, 0);
  return canvas;
}

async function decodedPixels(blob: Blob): Promise<{ width: number; height: number; data: Uint8ClampedArray }> {
  const bitmap = await createImageBitmap(blob, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
  const canvas = document.createElement('canvas');
  canvas.width = bitmap.width;
  canvas.height = bitmap.height;
  const context = canvas.getContext('2d');
  if (!context) throw new Error('no 2-D context');
  context.drawImage(bitmap, 0, 0);
  bitmap.close();
  const { width, height } = canvas;
  const data = context.getImageData(0, 0, width, height).data;
  canvas.width = 0;
  return { width, height, data };
}

/**
 * Renders the checkerboard's whole area (4100 × 1030 output pixels) at the
 * ratio through `renderPng` and through one `toCanvas` capture, and compares
 * the decoded PNG with the capture pixel by pixel.
 */
async function compareCheckerboard(ratio: number) {
  const host = stageHost();
  const stage = new Konva.Stage({ container: host, width: 800, height: 600, x: 30, y: 20 });
  try {
    const layer = new Konva.Layer({ listening: false });
    const picture = checkerboardCanvas();
    layer.add(
      new Konva.Shape({
        sceneFunc: (context) => {
          // Nearest-neighbour scaling keeps every square sharp at ratio 2.
          context._context.imageSmoothingEnabled = false;
          context._context.drawImage(picture, 0, 0, SCENE_WIDTH, SCENE_HEIGHT);
        },
      }),
    );
    // A layer that is hidden must stay out of both pictures.
    const hidden = new Konva.Layer({ visible: false });
    hidden.add(new Konva.Rect({ x: 0, y: 0, width: SCENE_WIDTH, height: SCENE_HEIGHT, fill: '#00ff00' }));
    stage.add(layer, hidden);
    layer.draw();
    const width = SCENE_WIDTH;
    const height = SCENE_HEIGHT;
    // The picture's corner in stage pixels: the stage's position.
    const origin = { x: 30, y: 20 };
    const bands: number[] = [];
    const png = await renderPng(stage, origin, width, height, ratio, { onProgress: (done, all) => bands.push(done, all) });
    const decoded = await decodedPixels(png);
    const reference = stage.toCanvas({ ...origin, width: (width + 0.01) / ratio, height: (height + 0.01) / ratio, pixelRatio: ratio });
    const expected = reference.getContext('2d')?.getImageData(0, 0, width, height).data;
    reference.width = 0;
    if (!expected) throw new Error('no reference pixels');
    let mismatches = 0;
    let first: [number, number] | null = null;
    for (let i = 0; i < expected.length; i += 1) {
      if (decoded.data[i] !== expected[i]) {
        mismatches += 1;
        const pixel = Math.floor(i / 4);
        first ??= [pixel % width, Math.floor(pixel / width)];
      }
    }
    // The squares of the reference itself: a sanity check that the scene was drawn.
    const redAt = (x: number, y: number) => expected[(y * width + x) * 4];
    return {
      size: [decoded.width, decoded.height],
      mismatches,
      first,
      bands,
      pngType: png.type,
      squares: [redAt(0, 0), redAt(ratio, 0), redAt(4096, 1024), redAt(4096 + ratio, 1024)],
      greens: [expected[1], expected[(width - 1) * 4 + 1]],
    };
  } finally {
    stage.destroy();
    host.remove();
  }
}

/**
 * A stage whose one shape, from the moment `waitForRender` has measured the
 * texts (its last step before it waits), asks each time it is drawn with no
 * picture of its own loading for a finer picture, up to `limit`; a picture
 * arrives two frames after it was asked for and redraws the layer, as map
 * tiles do. Returns how many pictures were asked for when `waitForRender`
 * returned, and whether one was still loading.
 */
async function settleChain(limit: number) {
  await loadFonts();
  const host = stageHost();
  const stage = new Konva.Stage({ container: host, width: 200, height: 100 });
  const layer = new Konva.Layer();
  let armed = false;
  let stopped = false;
  let started = 0;
  let loading = false;
  const finishLater = (end: () => void) =>
    requestAnimationFrame(() =>
      requestAnimationFrame(() => {
        loading = false;
        end();
        if (!stopped) layer.batchDraw();
      }),
    );
  layer.add(
    new Konva.Shape({
      sceneFunc: (context, shape) => {
        context.fillStyle = '#334455';
        context.fillRect(0, 0, 10 + started, 10);
        context.fillStrokeShape(shape);
        if (!armed || stopped || loading || started >= limit) return;
        loading = true;
        started += 1;
        finishLater(beginImageLoad());
      },
    }),
  );
  layer.add(new Konva.Text({ text: 'Zażółć gęślą jaźń', fontFamily: 'Caveat' }));
  stage.add(layer);
  layer.draw();
  const find = stage.find.bind(stage);
  stage.find = ((selector: string) => {
    armed = true;
    return find(selector);
  }) as typeof stage.find;
  try {
    await waitForRender(stage, new AbortController().signal);
    return { started, idle: imagesIdle() };
  } finally {
    stopped = true;
    // Let a picture still on its way arrive before the stage goes.
    while (loading) await new Promise((resolve) => requestAnimationFrame(resolve));
    stage.destroy();
    host.remove();
  }
}

/** `waitForRender` with a picture that never arrives, aborted after `afterMs`. */
async function abortWhileLoading(afterMs: number) {
  const host = stageHost();
  const stage = new Konva.Stage({ container: host, width: 200, height: 100 });
  const end = beginImageLoad();
  const controller = new AbortController();
  setTimeout(() => controller.abort(), afterMs);
  try {
    await waitForRender(stage, controller.signal);
    return { aborted: controller.signal.aborted, idle: imagesIdle() };
  } finally {
    end();
    stage.destroy();
    host.remove();
  }
}

let pickerRoot: Root | null = null;

/** Shows the resolution picker in a panel of the current theme's colours. */
function showPicker(value: ExportResolution, regions: RegionSize[], disabled = false) {
  let panel = document.querySelector<HTMLDivElement>('.harness-panel');
  if (!panel) {
    panel = document.createElement('div');
    panel.className = 'harness-panel';
    panel.style.cssText = 'display:inline-block;margin:16px;padding:12px;background:var(--bg-elev);border:1px solid var(--border);border-radius:6px;';
    document.body.append(panel);
    pickerRoot = createRoot(panel);
  }
  const render = (current: ExportResolution) =>
    pickerRoot?.render(<ResolutionPicker value={current} onChange={(next) => render(next)} regions={regions} disabled={disabled} />);
  flushSync(() => render(value));
}

(window as unknown as { __exportHarness: unknown }).__exportHarness = {
  compareCheckerboard,
  settleChain,
  abortWhileLoading,
  showPicker,
};
document.body.dataset.ready = 'true';
