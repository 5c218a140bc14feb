// The tab keys in the native window, pressed as real X keys (xdotool): under
// GTK, Shift turns Tab into a key WebKitGTK does not name, so Ctrl+Shift+Tab
// reaches the page as an "Unidentified" key whose code is Tab.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, rmSync } from 'node:fs';
import { waitFor, xdotool as xdotoolOn } from '../support/gtkDialogs.mjs';
import { grantedStorageFolder } from '../support/grantedFolder.mjs';
import { BINARY, startNativeHost } from '../support/native.mjs';

let host;
let dirs;

before(async () => {
  assert.ok(existsSync(BINARY), `no program at ${BINARY}`);
  ({ dirs } = await grantedStorageFolder());
  host = await startNativeHost({ dirs });
  await host.waitForPage();
  await waitUntilTrue("return !!document.querySelector('.app-shell .icon-rail');", 'the shell');
});

after(async () => {
  await host?.close();
  if (dirs) rmSync(dirs.root, { recursive: true, force: true });
});

async function waitUntilTrue(script, what) {
  await waitFor(async () => (await host.execute(script).catch(() => false)) === true || undefined, what);
}

/** The tabs by the ids of their documents, with "*" on the active one. */
const tabs = () =>
  host.execute(
    "return [...document.querySelectorAll('.tab')].map((tab) => tab.querySelector('[role=tab]').id + (tab.classList.contains('active') ? '*' : ''));",
  );

async function waitForTabs(expected) {
  const shown = async () => JSON.stringify(await tabs()) === JSON.stringify(expected);
  await waitFor(shown, 'the tabs').catch(async () => assert.deepEqual(await tabs(), expected));
}

/** A new case through the case drawer's dialog: its main board opens in the active tab. */
async function newCase(name) {
  await waitUntilTrue("return !!document.querySelector('.icon-rail [data-drawer=\"cases\"]');", 'the case drawer button');
  if (!(await host.execute("return [...document.querySelectorAll('button')].some((b) => b.textContent === '+ Nowe quovra');"))) {
    await host.execute(`document.querySelector('.icon-rail [data-drawer="cases"]').click();`);
  }
  await waitUntilTrue("return [...document.querySelectorAll('button')].some((b) => b.textContent === '+ Nowe quovra');", 'the case drawer');
  await host.execute("[...document.querySelectorAll('button')].find((b) => b.textContent === '+ Nowe quovra').click();");
  await waitUntilTrue("return !!document.querySelector('[role=dialog][aria-label=\"Nowe quovra\"] input');", 'the new-case dialog');
  await host.execute(
    `const input = document.querySelector('[role=dialog][aria-label="Nowe quovra"] input');
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, arguments[0]);
    input.dispatchEvent(new Event('input', { bubbles: true }));
    input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));`,
    [name],
  );
  await waitUntilTrue("return !document.querySelector('[role=dialog][aria-label=\"Nowe quovra\"]');", 'the dialog to close');
}

describe('the tab keys in the native window', () => {
  it('Ctrl+Shift+Tab goes to the previous tab and Ctrl+Tab to the next, from real keys', async () => {
    await newCase('Napad na bank');
    await newCase('Zaginiony kurier');
    // The first case's board in a new tab: a Ctrl+click on its row in the drawer.
    await host.execute(
      "document.querySelector('.cases-drawer .board-row:not(.active) .name').dispatchEvent(new MouseEvent('click', { bubbles: true, ctrlKey: true }));",
    );
    await waitFor(async () => (await tabs()).length === 2, 'a second tab');
    const names = (await tabs()).map((tab) => tab.replace(/\*$/, ''));
    await waitForTabs([names[0], `${names[1]}*`]);

    // The keys go to the window as the X server's own key events, with the
    // focus on the page's body, where no field takes them.
    const xdotool = (...args) => xdotoolOn(host.display, ...args);
    const window = await waitFor(() => xdotool('search', '--onlyvisible', '--name', '^Morvenna$').split('\n')[0], 'the window');
    xdotool('windowfocus', '--sync', window);
    await host.execute("document.activeElement?.blur(); document.body.focus();");

    xdotool('key', '--clearmodifiers', 'ctrl+shift+Tab');
    await waitForTabs([`${names[0]}*`, names[1]]);
    xdotool('key', '--clearmodifiers', 'ctrl+Tab');
    await waitForTabs([names[0], `${names[1]}*`]);
    xdotool('key', '--clearmodifiers', 'ctrl+shift+Tab');
    await waitForTabs([`${names[0]}*`, names[1]]);
  });
});
