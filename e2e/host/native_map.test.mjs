// The program under Xvfb draws a new map of a case from the tiles embedded in
// it: the map document's canvas holds tile pictures of the basemap's first
// style, loaded over the program's own scheme; so does a window of that map
// inserted on the case's board.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, realpath } from 'node:fs/promises';
import { join } from 'node:path';
import { writeGrantedFolder } from '../support/grantedFolder.mjs';
import { makeUserDirs, startNativeHost } from '../support/native.mjs';
import { screenshotDir } from '../support/screenshots.mjs';

const shots = screenshotDir('native-map');
let host;

/** Polls a page script until it returns true; fails after the deadline. */
async function until(script, what, timeoutMs = 60000) {
  const deadline = Date.now() + timeoutMs;
  while ((await host.execute(script)) !== true) {
    if (Date.now() > deadline) assert.fail(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

/** Clicks the first element matching the selector whose text or label is `name`. */
const click = (selector, name) =>
  host.execute(
    `const [selector, name] = arguments;
     const found = [...document.querySelectorAll(selector)].find((el) =>
       (el.getAttribute('aria-label') ?? el.textContent.trim()) === name || el.textContent.trim() === name);
     if (!found) return false;
     found.click();
     return true;`,
    [selector, name],
  );

before(async () => {
  const dirs = await makeUserDirs();
  const folder = join(dirs.root, 'sprawy');
  await mkdir(folder);
  const root = await realpath(folder);
  writeGrantedFolder(dirs.env.HOME, root, { root, configHome: dirs.env.XDG_CONFIG_HOME });
  host = await startNativeHost({ dirs });
  await host.waitForPage();
});

after(async () => {
  await host?.close();
});

test('a new map shows the embedded tiles of its basemap', async () => {
  await until('return !!document.querySelector(".app-shell .icon-rail")', 'the application');
  // A desktop without cases welcomes with the new-case button; otherwise it sits in the case list.
  await click('button', 'Otwórz Quovra (1)');
  await until(`return [...document.querySelectorAll('button')].some((b) => b.textContent.trim() === '+ Nowe quovra')`, 'the case list');
  assert.equal(await click('button', '+ Nowe quovra'), true);
  await until(`return !!document.querySelector('[role="dialog"][aria-label="Nowe quovra"] input')`, 'the new-case dialog');
  await host.execute(`
    const input = document.querySelector('[role="dialog"][aria-label="Nowe quovra"] input');
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, 'Sprawa mapy');
    input.dispatchEvent(new Event('input', { bubbles: true }));
    input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));`);
  await until(`return !document.querySelector('[role="dialog"][aria-label="Nowe quovra"]')`, 'the dialog to close');
  await host.execute(`document.querySelector('.icon-rail [data-drawer="cases"]')?.click()`);
  await until(`return !!document.querySelector('aside.drawer .case-row')`, 'the cases drawer');
  assert.equal(await click('aside.drawer .case-row button', 'Opcje'), true);
  await until(`return [...document.querySelectorAll('[role="menuitem"]')].some((m) => m.textContent.trim() === 'Nowa mapa')`, 'the row menu');
  assert.equal(await click('[role="menuitem"]', 'Nowa mapa'), true);
  await until(`return !!document.querySelector('section.map-editor canvas')`, 'the map');
  await until(
    `const stage = window.Konva?.stages.find((s) => s.findOne('.map-view'));
     const tiles = stage ? stage.findOne('.map-tiles').find('Image') : [];
     return tiles.length > 0 && tiles.every((tile) => tile.image().complete && tile.image().naturalWidth > 0);`,
    'the tiles',
  );
  const sources = await host.execute(
    `return window.Konva.stages.find((s) => s.findOne('.map-view')).findOne('.map-tiles').find('Image').map((tile) => new URL(tile.image().src).pathname);`,
  );
  assert.ok(sources.every((path) => path.startsWith('/maps/main/atlas/')), sources.join(' '));
  await host.settle();
  await host.screenshot(join(shots, 'native-map.png'));
});

test('a map window on a board shows the embedded tiles', async () => {
  // The case's board from the cases drawer, then the map through the insert dialog's key.
  if (!(await host.execute(`return !!document.querySelector('aside.drawer .board-row .name')`))) {
    await host.execute(`document.querySelector('.icon-rail [data-drawer="cases"]')?.click()`);
  }
  await until(`return !!document.querySelector('aside.drawer .board-row .name')`, 'the case\'s board in the drawer');
  await host.execute(`document.querySelector('aside.drawer .board-row .name').click()`);
  await until(`return !!document.querySelector('[data-testid="board-canvas"]')`, 'the board');
  await host.execute(`window.dispatchEvent(new KeyboardEvent('keydown', { key: 'p', code: 'KeyP', bubbles: true }))`);
  await until(`return !!document.querySelector('[role="dialog"][aria-label="Wstaw mapę"] .mi-list button')`, 'the map insert dialog');
  assert.equal(await click('[role="dialog"][aria-label="Wstaw mapę"] .mi-list button', (await host.execute(
    `return document.querySelector('[role="dialog"][aria-label="Wstaw mapę"] .mi-list button').textContent.trim()`,
  ))), true);
  assert.equal(await click('[role="dialog"][aria-label="Wstaw mapę"] button', 'Wstaw całą mapę'), true);
  await until(`return !document.querySelector('[role="dialog"][aria-label="Wstaw mapę"]')`, 'the dialog to close');
  await until(
    `const stage = window.Konva?.stages.find((s) => s.findOne('.map-window-area'));
     const tiles = stage ? stage.findOne('.map-window-area').find('.map-tiles')[0]?.find('Image') ?? [] : [];
     return tiles.length > 0 && tiles.every((tile) => tile.image().complete && tile.image().naturalWidth > 0);`,
    'the window\'s tiles',
  );
  const sources = await host.execute(
    `return window.Konva.stages.find((s) => s.findOne('.map-window-area')).findOne('.map-window-area').findOne('.map-tiles').find('Image').map((tile) => new URL(tile.image().src).pathname);`,
  );
  assert.ok(sources.every((path) => path.startsWith('/maps/main/atlas/')), sources.join(' '));
  await host.settle();
  await host.screenshot(join(shots, 'native-map-window.png'));
});
