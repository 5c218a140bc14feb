// The canvas benches' meter of Konva layer draws, and the quantile of their figures.

/**
 * Runs inside the page (page.evaluate): adds the time of every layer draw to
 * its animation frame in window.__meter.draws and notes in firstDraw when a
 * layer holding `holds` was first drawn; with `layer`, only that layer while
 * it is visible counts. Set firstDraw to null to wait for the next such draw.
 */
export function installLayerMeter({ layer = null, holds }) {
  const Konva = window.Konva;
  const meter = { frame: 0, draws: new Map(), firstDraw: null };
  const draw = Konva.Layer.prototype.draw;
  Konva.Layer.prototype.draw = function timedDraw(...args) {
    const start = performance.now();
    const result = draw.apply(this, args);
    const end = performance.now();
    meter.draws.set(meter.frame, (meter.draws.get(meter.frame) ?? 0) + end - start);
    const isWatched = layer === null || (this.name() === layer && this.visible());
    if (meter.firstDraw === null && isWatched && this.findOne(holds)) meter.firstDraw = end;
    return result;
  };
  const tick = () => {
    meter.frame += 1;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
  window.__meter = meter;
}

/** The value below which the share `q` of `values` lies. */
export const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};
