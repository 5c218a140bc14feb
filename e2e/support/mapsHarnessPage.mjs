// A page of the maps harness (e2e/maps/harness) with the stand-in basemap
// tiles from its first load on, once the stores a test needs have loaded.
import { routeTiles } from './tilePictures.mjs';

/** Runs `run`(page) on a page of `app` with the stand-in tiles, once the harness's `stores` are ready. */
export function withTiledMapsPage(app, options, stores, run) {
  return app.withPage({ ...options, beforeLoad: routeTiles }, async (page) => {
    await page.locator('.app-shell').waitFor();
    await page.waitForFunction(
      (stores) => stores.every((store) => window.__mapsHarness[store].getState().ready),
      stores,
    );
    await run(page);
  });
}
