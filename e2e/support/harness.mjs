// A small page build made for a test: one harness script (it puts what the
// test needs on the window and renders what it tests) on an otherwise empty
// page, built into its own temporary folder and served from there; and one
// Chromium that opens a fresh context (empty storage) on it for each case.
//
//   const harness = await startHarness(join(here, 'harness/harness.tsx'));
//   await page.goto(harness.url);
//   await harness.close();                  // server and build folder
//
//   const app = await startHarnessBrowser(join(here, 'harness/harness.tsx'), { ready: '.app-shell' });
//   const { page, context, errors } = await app.open({ theme: 'crime' });
//   await app.withPage({ theme: 'crime' }, async (page) => { … });  // fails on page errors
//   await app.close();                      // browser, server and build folder
//
// With { reuse: true }, withPage passes a page on from case to case, reset
// in between, instead of opening a new context for each; startPageBrowser
// does the same for a page served otherwise.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { closeSync, existsSync, mkdirSync, mkdtempSync, openSync, readFileSync, renameSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join, relative, resolve } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { chromium } from 'playwright-core';
import { BLANK_PATH, CHROMIUM_ARGS, chromiumPath, REPO, startStaticServer } from './chromium.mjs';
import { harnessStandIns } from './harnessStandIns.mjs';

// How long a wait of a harness page may take before it fails: a guard against
// a page that never gets there, generous because the machine may be busy.
export const DEADLINE_MS = 60_000;

function pageHtml(script) {
  return `<!doctype html>
<html lang="pl">
  <head>
    <meta charset="UTF-8" />
    <title>Morvenna</title>
  </head>
  <body>
    <div id="root"></div>
    <script type="module" src="./${script}"></script>
  </body>
</html>
`;
}

/** The page around each harness script (html path → script name), given to the build without files of their own. */
function harnessPages(pages) {
  return {
    name: 'morvenna-harness-page',
    resolveId: (id) => (pages.has(id) ? id : null),
    load: (id) => (pages.has(id) ? pageHtml(pages.get(id)) : null),
  };
}

/** The page of a harness script: index.html beside it. */
const pageOf = (entry) => join(dirname(resolve(entry)), 'index.html');

/**
 * A Vite build of `config` with the React plugin. Vite is loaded only here:
 * most test files serve pages the run has built, and loading it costs each
 * of them half a second of a core.
 */
async function viteBuild(config) {
  const [{ build }, { default: react }] = await Promise.all([import('vite'), import('@vitejs/plugin-react')]);
  await build({ ...config, plugins: [...config.plugins, react()] });
}

/** Builds the page of the harness script `entry` (a .ts or .tsx file) into `outDir`. */
export async function buildHarness(entry, outDir) {
  const htmlPath = pageOf(entry);
  await viteBuild({
    configFile: false,
    root: dirname(htmlPath),
    base: '/',
    logLevel: 'warn',
    plugins: [harnessPages(new Map([[htmlPath, basename(entry)]])), harnessStandIns()],
    build: { outDir, emptyOutDir: true, sourcemap: false, rollupOptions: { input: htmlPath } },
  });
}

/**
 * Builds the pages of several harness scripts in one build into `outDir`:
 * the page modules they share (most of them) are compiled once, not once per
 * page. Each page lands at harnessSetPage(entry), its scripts under /assets.
 */
export async function buildHarnessSet(entries, outDir) {
  const pages = new Map(entries.map((entry) => [pageOf(entry), basename(entry)]));
  await viteBuild({
    configFile: false,
    root: REPO,
    base: '/',
    publicDir: false,
    logLevel: 'warn',
    plugins: [harnessPages(pages), harnessStandIns()],
    build: { outDir, emptyOutDir: true, sourcemap: false, rollupOptions: { input: [...pages.keys()] } },
  });
}

/** Where buildHarnessSet puts the page of `entry`, relative to its folder. */
export const harnessSetPage = (entry) => relative(REPO, pageOf(entry));

// Set by e2e/run.mjs for one run: the files of a run share one build of each
// harness script, since the sources do not change while it runs.
const SHARED_BUILDS = process.env.MORVENNA_HARNESS_BUILDS;
// Set by e2e/run.mjs too: the folder where it builds every harness page of
// e2e/ in one build (e2e/support/harnessSet.mjs), which writes the list of
// the scripts built into <folder>.json when it ends (an empty one if it failed).
const HARNESS_SET = process.env.MORVENNA_HARNESS_SET;
// How long a file waits for another file's build of the same harness.
const SHARED_BUILD_WAIT_MS = 10 * 60_000;

/** The page of `entry` in the run's build of every harness ({ dir, index }), or null when it is not there. */
async function fromHarnessSet(entry) {
  if (!HARNESS_SET) return null;
  const list = `${HARNESS_SET}.json`;
  const deadline = Date.now() + SHARED_BUILD_WAIT_MS;
  while (!existsSync(list)) {
    if (Date.now() > deadline) return null;
    await sleep(200);
  }
  const { built } = JSON.parse(readFileSync(list, 'utf8'));
  return built.includes(resolve(entry)) ? { dir: HARNESS_SET, index: harnessSetPage(entry) } : null;
}

/**
 * The run's build of `entry`, made by the first file that asks for it; the
 * others wait for it. A build appears under its final name only complete (a
 * rename), and a failed build leaves nothing behind, so the next file tries.
 */
async function sharedBuild(entry, root) {
  mkdirSync(root, { recursive: true });
  const key = createHash('sha256').update(resolve(entry)).digest('hex').slice(0, 16);
  const dir = join(root, key);
  const lock = join(root, `${key}.lock`);
  const deadline = Date.now() + SHARED_BUILD_WAIT_MS;
  while (!existsSync(dir)) {
    let held = false;
    try {
      closeSync(openSync(lock, 'wx'));
      held = true;
    } catch (error) {
      if (error.code !== 'EEXIST') throw error;
    }
    if (held) {
      try {
        if (!existsSync(dir)) {
          const staging = mkdtempSync(join(root, `${key}-`));
          try {
            await buildHarness(entry, staging);
            renameSync(staging, dir);
          } catch (error) {
            rmSync(staging, { recursive: true, force: true });
            throw error;
          }
        }
      } finally {
        rmSync(lock, { force: true });
      }
    } else {
      if (Date.now() > deadline) throw new Error(`no build of ${entry} appeared within ${SHARED_BUILD_WAIT_MS} ms`);
      await sleep(200);
    }
  }
  return dir;
}

/** Builds the harness page into a temporary folder and serves it: { url, close }. */
export async function startHarness(entry, prefix = 'morvenna-harness-') {
  const inSet = await fromHarnessSet(entry);
  if (inSet) {
    const server = await startStaticServer(inSet.dir, { index: inSet.index });
    return { url: server.url, close: () => server.close() };
  }
  if (SHARED_BUILDS) {
    const server = await startStaticServer(await sharedBuild(entry, SHARED_BUILDS));
    return { url: server.url, close: () => server.close() };
  }
  const outDir = mkdtempSync(join(tmpdir(), prefix));
  try {
    await buildHarness(entry, outDir);
    const server = await startStaticServer(outDir);
    return {
      url: server.url,
      close: async () => {
        await server.close();
        rmSync(outDir, { recursive: true, force: true });
      },
    };
  } catch (error) {
    rmSync(outDir, { recursive: true, force: true });
    throw error;
  }
}

/** Polls `check` until it gives a truthy value, which it answers; fails after the deadline. */
export async function until(check, what) {
  const deadline = Date.now() + DEADLINE_MS;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) assert.fail(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

async function waitReady(page, ready) {
  if (typeof ready === 'string') await page.locator(ready).first().waitFor();
  else if (typeof ready === 'function') await ready(page);
}

/** Every listener an emitter of playwright (a page, a context) has now, by event. */
function listenersOf(emitter) {
  return new Map(emitter.eventNames().map((name) => [name, emitter.rawListeners(name)]));
}

/** Removes the listeners added to `emitter` since `kept` was taken (playwright's own stay). */
function dropListenersSince(emitter, kept) {
  for (const name of emitter.eventNames()) {
    const before = kept.get(name) ?? [];
    for (const listener of emitter.rawListeners(name)) if (!before.includes(listener)) emitter.removeListener(name, listener);
  }
}

// What a case may change on its page or context that a reset cannot undo: a
// page that had any of them is not handed to another case.
const LASTING_PAGE = ['exposeFunction', 'exposeBinding', 'addInitScript', 'emulateMedia', 'setExtraHTTPHeaders', 'routeFromHAR', 'routeWebSocket', 'setDefaultTimeout', 'setDefaultNavigationTimeout'];
const LASTING_CONTEXT = [...LASTING_PAGE, 'setOffline', 'setGeolocation', 'grantPermissions', 'clearPermissions', 'setHTTPCredentials'];

/** Marks `kept` as spent when a lasting change is asked of `target` (its own methods shadow the shared ones). */
function watchLasting(target, names, kept) {
  for (const name of names) {
    const original = target[name];
    if (typeof original !== 'function') continue;
    target[name] = (...args) => {
      kept.spent = true;
      return original.apply(target, args);
    };
  }
  const clock = target.clock;
  if (clock) {
    for (const name of Object.getOwnPropertyNames(Object.getPrototypeOf(clock))) {
      if (name === 'constructor' || typeof clock[name] !== 'function') continue;
      const original = clock[name];
      clock[name] = (...args) => {
        kept.spent = true;
        return original.apply(clock, args);
      };
    }
  }
}

/** Clears what the page's origin stores: local and session storage, every IndexedDB database, cache storage. */
function clearOriginStorage(page) {
  return page.evaluate(async () => {
    localStorage.clear();
    sessionStorage.clear();
    for (const { name } of await indexedDB.databases()) {
      // A delete waits, as the standard says, for the connections and writes of the page that was here.
      await new Promise((done, fail) => {
        const request = indexedDB.deleteDatabase(name);
        request.onsuccess = () => done();
        request.onerror = () => fail(request.error);
      });
    }
    if (self.caches) for (const key of await caches.keys()) await caches.delete(key);
  });
}

/**
 * The harness page served and one Chromium for it. `ready` is a selector the
 * page shows once it is usable, or a function given the page that waits for it;
 * `reuse`: see startPageBrowser.
 */
export async function startHarnessBrowser(entry, { prefix, ready, reuse = false } = {}) {
  const harness = await startHarness(entry, prefix);
  try {
    return await startPageBrowser(harness, { ready, reuse });
  } catch (error) {
    await harness.close();
    throw error;
  }
}

/**
 * One Chromium for the page of `server` ({ url, close }), which close() closes
 * with it. `ready` is a selector the page shows once it is usable, or a
 * function given the page that waits for it.
 *
 * With `reuse`, withPage hands a case the context and page an earlier case of
 * the same settings (theme, viewport, permissions, time zone) passed on,
 * brought back to what a fresh one is: other pages closed, the case's routes
 * and listeners removed, input released, the viewport restored, the origin's
 * storage and cookies cleared on a blank page of the origin, and the page
 * loaded again. Loading it again in the same page is several times cheaper
 * than a new context. A case that failed, or that changed its page in a way a
 * reset cannot undo (an exposed function, an init script, the clock…), leaves
 * its context closed, as without `reuse`.
 */
export async function startPageBrowser(server, { ready, reuse = false } = {}) {
  const browser = await chromium.launch({ executablePath: chromiumPath(), args: CHROMIUM_ARGS, headless: true });
  const blankUrl = new URL(BLANK_PATH, server.url).href;

  /** A new context and its page, nothing loaded yet. */
  async function newPage({ theme, viewport = { width: 1280, height: 800 }, permissions, timezoneId }) {
    const context = await browser.newContext({ viewport, ...(timezoneId ? { timezoneId } : {}) });
    context.setDefaultTimeout(DEADLINE_MS);
    if (permissions) await context.grantPermissions(permissions, { origin: new URL(server.url).origin });
    if (theme) await context.addInitScript((id) => localStorage.setItem('quovrant:theme', id), theme);
    const page = await context.newPage();
    return { page, context };
  }

  /** Opens the served page in `page`: `beforeLoad`(page) first, then the address with `query`; collects page errors. */
  async function load(page, { beforeLoad, query = '' }) {
    const errors = [];
    page.on('pageerror', (error) => errors.push(error));
    if (beforeLoad) await beforeLoad(page);
    await page.goto(`${server.url}${query}`);
    await waitReady(page, ready);
    return errors;
  }

  // Contexts passed on by finished cases, by their settings.
  const kept = new Map();
  const keyOf = ({ theme, viewport = { width: 1280, height: 800 }, permissions, timezoneId }) =>
    JSON.stringify({ theme, viewport, permissions, timezoneId });

  /** A kept context of these settings brought back to a fresh one's state, or a new one. */
  async function takePage(settings) {
    const key = keyOf(settings);
    const entry = kept.get(key);
    kept.delete(key);
    if (entry) {
      try {
        await resetPage(entry, settings.viewport ?? { width: 1280, height: 800 });
        return entry;
      } catch {
        await entry.context.close().catch(() => {});
      }
    }
    const fresh = await newPage(settings);
    const made = { ...fresh, spent: false, pageListeners: listenersOf(fresh.page), contextListeners: listenersOf(fresh.context) };
    watchLasting(fresh.page, LASTING_PAGE, made);
    watchLasting(fresh.context, LASTING_CONTEXT, made);
    return made;
  }

  async function resetPage(entry, viewport) {
    const { page, context } = entry;
    for (const other of context.pages()) if (other !== page) await other.close();
    dropListenersSince(page, entry.pageListeners);
    dropListenersSince(context, entry.contextListeners);
    await page.unrouteAll({ behavior: 'ignoreErrors' });
    await context.unrouteAll({ behavior: 'ignoreErrors' });
    // Leaving may ask first (a "beforeunload" guard): leave, as closing the context would.
    const leave = (dialog) => (dialog.type() === 'beforeunload' ? dialog.accept() : dialog.dismiss()).catch(() => {});
    page.on('dialog', leave);
    try {
      await page.goto(blankUrl);
    } finally {
      page.off('dialog', leave);
    }
    for (const button of ['left', 'middle', 'right']) await page.mouse.up({ button });
    for (const key of ['Shift', 'Control', 'Alt', 'Meta']) await page.keyboard.up(key);
    await page.mouse.move(0, 0);
    const size = page.viewportSize();
    if (size?.width !== viewport.width || size?.height !== viewport.height) await page.setViewportSize(viewport);
    await clearOriginStorage(page);
    await context.clearCookies();
  }

  const app = {
    url: server.url,
    browser,
    /**
     * A fresh context on the page: { page, context, errors }. `theme` is stored
     * before the page starts; `permissions` are granted to the page's origin;
     * `query` is added to the address; `timezoneId` fixes the page's time zone;
     * `beforeLoad`(page) runs before the page loads (to route its requests,
     * say); errors thrown in the page are collected.
     */
    async open({ beforeLoad, query, ...settings } = {}) {
      const { page, context } = await newPage(settings);
      const errors = await load(page, { beforeLoad, query });
      return { page, context, errors };
    },
    /**
     * Runs `run`(page, errors) on a fresh context (or, with `reuse`, one brought
     * back to a fresh one's state), closed afterwards unless passed on; an error
     * thrown in the page (collected in `errors`) fails it.
     */
    async withPage(options = {}, run) {
      const { beforeLoad, query, ...settings } = options;
      if (!reuse) {
        const { page, context, errors } = await app.open(options);
        try {
          await run(page, errors);
          assert.deepEqual(errors.map(String), []);
        } finally {
          await context.close();
        }
        return;
      }
      const entry = await takePage(settings);
      let passed = false;
      try {
        const errors = await load(entry.page, { beforeLoad, query });
        await run(entry.page, errors);
        assert.deepEqual(errors.map(String), []);
        passed = true;
      } finally {
        const key = keyOf(settings);
        if (passed && !entry.spent && !entry.page.isClosed() && !kept.has(key)) kept.set(key, entry);
        else await entry.context.close().catch(() => {});
      }
    },
    async close() {
      await browser.close();
      await server.close();
    },
  };
  return app;
}
