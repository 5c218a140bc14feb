// The page's browser road in Chromium: first start, theme before the first
// render, a blocked local database, saving on hide, and screenshots of both
// themes. Runs on the built page (dist/, or MORVENNA_DIST) and on a small
// harness build of the application root that exposes the workspace store.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { CHROMIUM_ARGS, chromiumPath, startStaticServer } from '../support/chromium.mjs';
import { startHarness } from '../support/harness.mjs';
import { screenshotDir } from '../support/screenshots.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const distDir = resolve(process.env.MORVENNA_DIST ?? join(here, '../../dist'));
const screenDir = screenshotDir('shell');

const LOAD_ERROR =
  'Nie udało się otworzyć danych w przeglądarce. Sprawdź, czy przeglądarka nie blokuje zapisu danych (np. tryb prywatny).';

let browser;
let product;
let harness;

before(async () => {
  assert.ok(existsSync(join(distDir, 'index.html')), `no built page in ${distDir}`);
  harness = await startHarness(join(here, 'harness/harness.tsx'), 'morvenna-shell-harness-');
  product = await startStaticServer(distDir);
  // One browser; every case opens its own context, so storage starts empty each time.
  browser = await chromium.launch({ executablePath: chromiumPath(), args: CHROMIUM_ARGS, headless: true });
});

after(async () => {
  await browser?.close();
  await product?.close();
  await harness?.close();
});

async function openPage({ url = product.url, viewport = { width: 1280, height: 800 }, init } = {}) {
  const context = await browser.newContext({ viewport });
  if (init) await context.addInitScript(init.script, init.arg);
  const page = await context.newPage();
  await page.goto(url);
  return { page, context };
}

// Records the theme attribute at the moment the root first shows anything.
function themeProbe(stored) {
  if (stored !== null) localStorage.setItem('quovrant:theme', stored);
  window.__themeAtFirstRender = undefined;
  new MutationObserver((_records, observer) => {
    const root = document.getElementById('root');
    if (root && root.childNodes.length > 0) {
      window.__themeAtFirstRender = document.documentElement.getAttribute('data-theme');
      observer.disconnect();
    }
  }).observe(document, { childList: true, subtree: true });
}

// The hover delay of a tooltip (TOOLTIP_DELAY_MS in web/shell/Tooltip.tsx).
const TOOLTIP_DELAY_MS = 400;

// How many tooltips show once every hover timer started so far has run. The page's
// own timer is set after those and for longer, so it runs after them however slow
// the machine; the tooltip they open renders in a task of its own, which the
// message and the frame after it wait for.
function tooltipsAfterHoverDelay(page) {
  return page.evaluate(
    (delay) =>
      new Promise((done) => {
        setTimeout(() => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () =>
            requestAnimationFrame(() => done(document.querySelectorAll('[role="tooltip"]').length));
          channel.port2.postMessage(null);
        }, delay + 100);
      }),
    TOOLTIP_DELAY_MS,
  );
}

describe('browser road', () => {
  it('first start shows the empty state and opens the case drawer from it', async () => {
    const { page, context } = await openPage();
    await page.getByText('Utwórz quovra i tablicę, aby zacząć.').waitFor();
    const button = page.getByRole('button', { name: 'Otwórz Quovra (1)' });
    await button.click();
    await page.locator('aside.drawer.drawer-overlay h2', { hasText: 'Quovra' }).waitFor();
    assert.equal(await page.locator('.icon-rail [data-drawer="cases"]').getAttribute('aria-pressed'), 'true');
    // Escape closes the overlay and gives the focus to its rail button.
    await page.keyboard.press('Escape');
    await page.locator('aside.drawer').waitFor({ state: 'detached' });
    assert.equal(await page.evaluate(() => document.activeElement?.getAttribute('data-drawer')), 'cases');
    await context.close();
  });

  it('a tooltip opens on keyboard focus but not on a mouse click', async () => {
    const { page, context } = await openPage();
    await page.locator('.app-shell').waitFor();
    const rail = page.locator('.icon-rail [data-drawer="activity"]');
    const box = await rail.boundingBox();
    // A mouse click focuses the button; moving away at once leaves no hover pending.
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.move(640, 500);
    assert.equal(await page.evaluate(() => document.activeElement?.getAttribute('data-drawer')), 'activity');
    assert.equal(await tooltipsAfterHoverDelay(page), 0);
    await page.keyboard.press('Tab');
    const tip = page.locator('[role="tooltip"]');
    await tip.waitFor();
    assert.equal(await tip.textContent(), 'Szukaj' + 'Ctrl+K');
    await context.close();
  });

  for (const [stored, expected] of [
    ['crime', 'crime'],
    ['pd', 'pd'],
    ['dark', 'pd'],
    ['', 'pd'],
    [null, 'pd'],
  ]) {
    it(`stored theme ${JSON.stringify(stored)} gives data-theme ${expected} before the first render`, async () => {
      const { page, context } = await openPage({ init: { script: themeProbe, arg: stored } });
      await page.locator('.app-shell').waitFor();
      assert.equal(await page.evaluate(() => window.__themeAtFirstRender), expected);
      await context.close();
    });
  }

  it('a blocked local database shows only the load error', async () => {
    const blockDatabase = () => {
      IDBFactory.prototype.open = function open() {
        throw new DOMException('The user denied permission to access the database.', 'SecurityError');
      };
    };
    const { page, context } = await openPage({ init: { script: blockDatabase } });
    const alert = page.locator('.loading.load-error[role="alert"]');
    await alert.waitFor();
    assert.equal(await alert.textContent(), LOAD_ERROR);
    assert.equal(await page.locator('#root > *').count(), 1);
    assert.equal(await page.locator('.app-shell, .toasts').count(), 0);
    await context.close();
  });

  it('edits followed within 500 ms by hiding the page are stored', async () => {
    const { page, context } = await openPage({ url: harness.url });
    await page.getByText('Utwórz quovra i tablicę, aby zacząć.').waitFor();
    const ids = await page.evaluate(async () => {
      const { workspaceStore, personsStore } = window.__shellHarness;
      const caseId = workspaceStore.getState().createCase('Sprawa');
      const personId = personsStore.getState().createPerson({ firstName: 'Jan' });
      await Promise.all([workspaceStore.getState().flushSaves(), personsStore.getState().flush()]);
      return { caseId, personId };
    });
    // Both edits wait 500 ms in their save queues; hiding the page must write them at once. The
    // queues' own timers are held back from here on, so only the hiding can have stored them,
    // however long the writes take on a busy machine.
    await page.evaluate(({ caseId, personId }) => {
      const { workspaceStore, personsStore } = window.__shellHarness;
      const setTimer = window.setTimeout;
      window.setTimeout = (callback, delay, ...rest) => (delay >= 500 ? 0 : setTimer(callback, delay, ...rest));
      workspaceStore.getState().renameCase(caseId, 'Sprawa po zmianie');
      personsStore.getState().updatePerson(personId, { firstName: 'Janina' });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    }, ids);
    const stored = await page.evaluate(
      ({ caseId, personId }) =>
        new Promise((resolveStored, reject) => {
          const deadline = performance.now() + 30000;
          const read = (db, table, id) =>
            new Promise((ok, fail) => {
              const get = db.transaction(table).objectStore(table).get(id);
              get.onsuccess = () => ok(get.result);
              get.onerror = () => fail(get.error);
            });
          const poll = () => {
            const open = indexedDB.open('quovrant');
            open.onerror = () => reject(open.error);
            open.onsuccess = async () => {
              const db = open.result;
              const [caseRecord, person] = await Promise.all([read(db, 'cases', caseId), read(db, 'persons', personId)]);
              db.close();
              const result = { caseName: caseRecord?.name, firstName: person?.firstName };
              const done = result.caseName === 'Sprawa po zmianie' && result.firstName === 'Janina';
              if (done || performance.now() > deadline) resolveStored(result);
              else setTimeout(poll, 20);
            };
          };
          poll();
        }),
      ids,
    );
    assert.deepEqual(stored, { caseName: 'Sprawa po zmianie', firstName: 'Janina' });
    await page.reload();
    await page.getByText('Wybierz tablicę, mapę lub oś czasu z panelu po lewej.').waitFor();
    const names = await page.evaluate(() => window.__shellHarness.workspaceStore.getState().cases.map((c) => c.name));
    assert.deepEqual(names, ['Sprawa po zmianie']);
    await context.close();
  });

  it('the style sheet follows the theme attribute, stacks toasts over dialogs and honours reduced motion', async () => {
    const { page, context } = await openPage({ url: harness.url });
    await page.locator('.app-shell').waitFor();
    const look = () =>
      page.evaluate(() => {
        const body = getComputedStyle(document.body);
        // The Tablica vignette lies over the open document only, behind the interface.
        const vignette = getComputedStyle(document.querySelector('.workspace'), '::after');
        return { bg: body.backgroundColor, vignette: vignette.content !== 'none' ? vignette.pointerEvents : null };
      });
    for (const [theme, expected] of [
      [null, { bg: 'rgb(31, 39, 51)', vignette: null }],
      ['crime', { bg: 'rgb(26, 18, 12)', vignette: 'none' }],
      ['dark', { bg: 'rgb(31, 39, 51)', vignette: null }],
    ]) {
      await page.evaluate((t) => {
        if (t === null) document.documentElement.removeAttribute('data-theme');
        else document.documentElement.setAttribute('data-theme', t);
      }, theme);
      assert.deepEqual(await look(), expected, `theme ${theme}`);
    }
    await page.evaluate(() => {
      const { workspaceStore } = window.__shellHarness;
      workspaceStore.setState({ saveStatus: 'saving' });
      workspaceStore.getState().toast('error', 'Błąd zapisu.');
    });
    const layers = await page.evaluate(() => {
      const backdrop = document.createElement('div');
      backdrop.className = 'modal-backdrop';
      document.body.append(backdrop);
      const toast = document.querySelector('.toast').getBoundingClientRect();
      const top = document.elementFromPoint(toast.left + 5, toast.top + 5);
      const result = {
        modal: Number(getComputedStyle(backdrop).zIndex),
        toasts: Number(getComputedStyle(document.querySelector('.toasts')).zIndex),
        toastOnTop: top.closest('.toast') !== null,
      };
      backdrop.remove();
      return result;
    });
    assert.deepEqual(layers, { modal: 1000, toasts: 1100, toastOnTop: true });
    // A docked side panel shortens the canvas by its width: 28 px collapsed, 280 px expanded.
    const canvasGap = await page.evaluate(() => {
      const workspace = document.querySelector('.workspace');
      const canvas = document.createElement('div');
      canvas.className = 'board-canvas';
      const panel = document.createElement('section');
      panel.className = 'side-panel docked collapsed';
      workspace.append(canvas, panel);
      const gap = () => workspace.getBoundingClientRect().right - canvas.getBoundingClientRect().right;
      const collapsed = gap();
      panel.className = 'side-panel props-panel docked';
      const expanded = gap();
      panel.className = 'side-panel props-panel';
      const floating = gap();
      canvas.remove();
      panel.remove();
      return { collapsed, expanded, floating };
    });
    assert.deepEqual(canvasGap, { collapsed: 28, expanded: 280, floating: 0 });
    const pulse = () => page.evaluate(() => getComputedStyle(document.querySelector('.save-dot')).animationName);
    assert.equal(await pulse(), 'save-pulse');
    await page.emulateMedia({ reducedMotion: 'reduce' });
    assert.equal(await pulse(), 'none');
    assert.equal(
      await page.evaluate(() => getComputedStyle(document.querySelector('.save-dot')).backgroundColor),
      'rgb(217, 164, 65)',
    );
    await context.close();
  });

  it('draws the cork tile: shaded base colour and dots', async () => {
    const { page, context } = await openPage({ url: harness.url });
    await page.locator('.app-shell').waitFor();
    const tiles = await page.evaluate(() => {
      const pixel = (canvas, x, y) => [...canvas.getContext('2d').getImageData(x, y, 1, 1).data];
      const { makeCorkTexture } = window.__shellHarness;
      const low = makeCorkTexture(64, () => 0);
      const high = makeCorkTexture(64, () => 0.9999);
      const random = makeCorkTexture();
      const data = random.getContext('2d').getImageData(0, 0, 256, 256).data;
      let sum = 0;
      let distinct = new Set();
      for (let i = 0; i < data.length; i += 4) {
        sum += data[i];
        distinct.add(data[i]);
      }
      return {
        low: { size: [low.width, low.height], far: pixel(low, 40, 40), dot: pixel(low, 0, 0) },
        high: { far: pixel(high, 10, 10) },
        random: { size: [random.width, random.height], meanRed: sum / (data.length / 4), reds: distinct.size },
      };
    });
    // Offset -20 everywhere; every dot at the top-left corner, dark.
    assert.deepEqual(tiles.low.size, [64, 64]);
    assert.deepEqual(tiles.low.far, [148, 101, 54, 255]);
    assert.notDeepEqual(tiles.low.dot, [148, 101, 54, 255]);
    // Offset +19 everywhere; the dots sit at the far corner.
    assert.deepEqual(tiles.high.far, [187, 140, 93, 255]);
    assert.deepEqual(tiles.random.size, [256, 256]);
    assert.ok(Math.abs(tiles.random.meanRed - 168) < 6, String(tiles.random.meanRed));
    assert.ok(tiles.random.reds > 30);
    await context.close();
  });

  it('takes screenshots of both themes at 1280 × 800 and 720 × 600', async () => {
    for (const theme of ['pd', 'crime']) {
      for (const viewport of [
        { width: 1280, height: 800 },
        { width: 720, height: 600 },
      ]) {
        const { page, context } = await openPage({
          viewport,
          init: { script: (t) => localStorage.setItem('quovrant:theme', t), arg: theme },
        });
        await page.locator('.app-shell').waitFor();
        await page.evaluate(() => document.fonts.ready);
        await page.getByRole('button', { name: 'Otwórz Quovra (1)' }).click();
        await page.locator('aside.drawer').waitFor();
        const shell = await page.locator('.app-shell').boundingBox();
        assert.equal(Math.round(shell.width), viewport.width);
        assert.equal(Math.round(shell.height), viewport.height);
        await page.screenshot({ path: join(screenDir, `shell-${theme}-${viewport.width}x${viewport.height}.png`) });
        await context.close();
      }
    }
  });
});
