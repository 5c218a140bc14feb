// The board benches' grid of cards and their scripted gesture, shared by the
// bench in Chromium (panZoom.mjs) and the one in the native window
// (nativePan.mjs).

/** A grid of `cards` notes and photos, 50 to a row, as the board benches seed it. */
export function gridBoardElements(cards, theme) {
  const columns = 50;
  const elements = [];
  for (let i = 0; i < cards; i += 1) {
    const x = (i % columns) * 270;
    const y = Math.floor(i / columns) * 250;
    if (i % 2 === 0) {
      elements.push({ id: `n${i}`, kind: 'note', x, y, width: 220, height: 160, font: theme === 'pd' ? 'patrick-hand' : 'caveat',
        color: '#fff9c4', text: `Notatka ${i}: świadek widział samochód pod bankiem.`, note: i % 8 === 0 ? 'Sprawdzić monitoring.' : undefined });
    } else {
      elements.push({ id: `p${i}`, kind: 'photo', x, y, width: 240, height: 180, imageId: 'brak', caption: 'Miejsce zdarzenia' });
    }
  }
  return elements;
}

/**
 * Runs inside the page: drives one scripted gesture, one input step per
 * frame, and returns the frame intervals and the work per frame.
 */
export async function drive({ kind, frames }) {
  const meter = window.__meter;
  // The board's stage (the program's page has others: the minimap, map windows).
  const stage = window.Konva.stages.find((s) => s.container().closest('[data-testid="board-canvas"]')) ?? window.Konva.stages[0];
  const content = stage.content;
  const box = content.getBoundingClientRect();
  const at = { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  const mouse = (type, target, x, y, button) =>
    target.dispatchEvent(new MouseEvent(type, { clientX: x, clientY: y, button, buttons: button === 1 ? 4 : 0, bubbles: true, cancelable: true }));
  const wheel = (deltaY) =>
    content.dispatchEvent(new WheelEvent('wheel', { clientX: at.x, clientY: at.y, deltaY, bubbles: true, cancelable: true }));
  const intervals = [];
  const work = [];
  const firstFrame = meter.frame;
  let previous = null;
  await new Promise((done) => {
    let step = 0;
    const onFrame = (time) => {
      const inputStart = performance.now();
      if (kind === 'pan') {
        if (step === 0) mouse('mousedown', content, at.x, at.y, 1);
        // Round and round: a circle of 200 px every 2 s.
        const angle = (step / 120) * 2 * Math.PI;
        mouse('mousemove', window, at.x + 200 * Math.sin(angle), at.y + 100 * (1 - Math.cos(angle)), 1);
      } else {
        wheel(step < frames / 2 ? 100 : -100);
      }
      const inputTime = performance.now() - inputStart;
      meter.draws.set(meter.frame, (meter.draws.get(meter.frame) ?? 0) + inputTime);
      if (previous !== null) intervals.push(time - previous);
      previous = time;
      step += 1;
      if (step < frames) requestAnimationFrame(onFrame);
      else done();
    };
    requestAnimationFrame(onFrame);
  });
  // Two more frames so that the last step's draw is counted.
  await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
  for (let frame = firstFrame + 1; frame < meter.frame - 1; frame += 1) work.push(meter.draws.get(frame) ?? 0);
  // The release (pan) or the wheel's settling commits the view and draws the real cards again.
  const settleStart = performance.now();
  const before = meter.frame;
  if (kind === 'pan') mouse('mouseup', window, at.x, at.y, 1);
  // Until the real cards are back on screen (the wheel commits once it has
  // been still for a moment), then two more frames; at most 10 s.
  const layer = stage.findOne('.elements-layer');
  const deadline = performance.now() + 10000;
  await new Promise((done, fail) => {
    const check = () => {
      if (layer.visible()) done();
      else if (performance.now() > deadline) fail(new Error('the cards did not come back after the gesture'));
      else requestAnimationFrame(check);
    };
    requestAnimationFrame(check);
  });
  await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
  let settle = 0;
  for (let frame = before; frame <= meter.frame; frame += 1) settle = Math.max(settle, meter.draws.get(frame) ?? 0);
  return { intervals, work, settle, settleWall: performance.now() - settleStart };
}
