// What the map editor's end-to-end files share: a page with the stand-in
// tiles, a map opened in the editor, the editor's state and undo depth, page and world
// points, and the mouse gestures.
import { until } from '../support/harness.mjs';
import { withTiledMapsPage } from '../support/mapsHarnessPage.mjs';

export { until };

/** Runs `run`(page) on a page of `app` that has the stand-in tiles from its first load on, its stores loaded. */
export function withTiles(app, options, run) {
  return withTiledMapsPage(app, options, ['placesStore', 'mapsStore', 'personsStore'], run);
}

export const VIEW = { center: { x: 0, y: 1000 }, zoom: 2 };

/** A case with one map (its fields patched), opened in the editor; returns the map's id. */
export async function openMap(page, patch = {}) {
  const mapId = await page.evaluate((patch) => {
    const h = window.__mapsHarness;
    const caseId = h.workspaceStore.getState().createCase('Sprawa mapy');
    const id = h.mapsStore.getState().createMap(caseId, 'Mapa testowa');
    h.mapsStore.getState().changeMap(id, (map) => ({ ...map, view: patch.view ?? map.view, ...patch }), { record: false });
    h.activeDocumentStore.getState().openMap(id);
    return id;
  }, { view: VIEW, ...patch });
  await page.locator('[data-testid="map-canvas"] canvas').first().waitFor();
  return mapId;
}

export const mapOf = (page, mapId) => page.evaluate((id) => window.__mapsHarness.mapsStore.getState().maps[id], mapId);
export const editor = (page) =>
  page.evaluate(() => {
    const s = window.__mapsHarness.mapEditorStore.getState();
    return { ...s, visibleIds: s.visibleIds ? [...s.visibleIds] : null };
  });
export const depth = (page, mapId) => page.evaluate((id) => window.__mapsHarness.undoDepth(id), mapId);
export const at = (page, mapId, p) => page.evaluate(({ id, p }) => window.__mapsHarness.pagePoint(id, p), { id: mapId, p });
export const worldAt = (page, mapId, q) => page.evaluate(({ id, q }) => window.__mapsHarness.worldPoint(id, q.x, q.y), { id: mapId, q });
export const place = (page, id) => page.evaluate((id) => window.__mapsHarness.placesStore.getState().places[id] ?? null, id);
export const setEditor = (page, patch) =>
  page.evaluate((patch) => {
    const s = window.__mapsHarness.mapEditorStore;
    s.setState(patch.visibleIds ? { ...patch, visibleIds: new Set(patch.visibleIds) } : patch);
  }, patch);
export const setTool = (page, tool) => page.evaluate((tool) => window.__mapsHarness.mapEditorStore.getState().setTool(tool), tool);

/** The map editor's section and those of its ancestors (and the window) that have been scrolled, with their offsets. */
export const editorScrolls = (page) =>
  page.locator('[data-testid="map-editor"]').evaluate((section) => {
    const scrolled = [];
    for (let node = section; node; node = node.parentElement) {
      if (node.scrollTop !== 0 || node.scrollLeft !== 0) scrolled.push(`${node.tagName} ${node.className} ${node.scrollLeft},${node.scrollTop}`);
    }
    if (window.scrollX !== 0 || window.scrollY !== 0) scrolled.push(`window ${window.scrollX},${window.scrollY}`);
    return scrolled;
  });

export async function drag(page, from, to, { steps = 8, shift = false } = {}) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  if (shift) await page.keyboard.down('Shift');
  await page.mouse.move(to.x, to.y, { steps });
  await page.mouse.up();
  if (shift) await page.keyboard.up('Shift');
}

export async function shiftClick(page, p) {
  await page.keyboard.down('Shift');
  await page.mouse.click(p.x, p.y);
  await page.keyboard.up('Shift');
}

export const near = (a, b, tolerance = 0.5) => Math.abs(a.x - b.x) <= tolerance && Math.abs(a.y - b.y) <= tolerance;
