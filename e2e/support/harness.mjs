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
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';
import react from '@vitejs/plugin-react';
import { chromium } from 'playwright-core';
import { build } from 'vite';
import { CHROMIUM_ARGS, CHROMIUM_PATH, startStaticServer } from './chromium.mjs';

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

/** The page around the script, given to the build without a file of its own. */
function harnessPage(htmlPath, script) {
  return {
    name: 'morvenna-harness-page',
    resolveId: (id) => (id === htmlPath ? htmlPath : null),
    load: (id) => (id === htmlPath ? pageHtml(script) : null),
  };
}

/** Builds the page of the harness script `entry` (a .ts or .tsx file) into `outDir`. */
export async function buildHarness(entry, outDir) {
  const root = dirname(entry);
  const htmlPath = join(root, 'index.html');
  await build({
    configFile: false,
    root,
    base: '/',
    logLevel: 'warn',
    plugins: [harnessPage(htmlPath, basename(entry)), react()],
    build: { outDir, emptyOutDir: true, sourcemap: false, rollupOptions: { input: htmlPath } },
  });
}

/** Builds the harness page into a temporary folder and serves it: { url, close }. */
export async function startHarness(entry, prefix = 'morvenna-harness-') {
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

async function waitReady(page, ready) {
  if (typeof ready === 'string') await page.locator(ready).first().waitFor();
  else if (typeof ready === 'function') await ready(page);
}

/**
 * The harness page served and one Chromium for it. `ready` is a selector the
 * page shows once it is usable, or a function given the page that waits for it.
 */
export async function startHarnessBrowser(entry, { prefix, ready } = {}) {
  const harness = await startHarness(entry, prefix);
  let browser;
  try {
    browser = await chromium.launch({ executablePath: CHROMIUM_PATH, args: CHROMIUM_ARGS, headless: true });
  } catch (error) {
    await harness.close();
    throw error;
  }
  const app = {
    url: harness.url,
    /**
     * A fresh context on the page: { page, context, errors }. `theme` is stored
     * before the page starts; `permissions` are granted to the page's origin;
     * `query` is added to the address; `timezoneId` fixes the page's time zone;
     * errors thrown in the page are collected.
     */
    async open({ theme, viewport = { width: 1280, height: 800 }, permissions, query = '', timezoneId } = {}) {
      const context = await browser.newContext({ viewport, ...(timezoneId ? { timezoneId } : {}) });
      context.setDefaultTimeout(DEADLINE_MS);
      if (permissions) await context.grantPermissions(permissions, { origin: new URL(harness.url).origin });
      if (theme) await context.addInitScript((id) => localStorage.setItem('quovrant:theme', id), theme);
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error));
      await page.goto(`${harness.url}${query}`);
      await waitReady(page, ready);
      return { page, context, errors };
    },
    /** Runs `run`(page) on a fresh context, which is closed afterwards; an error thrown in the page fails it. */
    async withPage(options, run) {
      const { page, context, errors } = await app.open(options);
      try {
        await run(page);
        assert.deepEqual(errors.map(String), []);
      } finally {
        await context.close();
      }
    },
    async close() {
      await browser.close();
      await harness.close();
    },
  };
  return app;
}
