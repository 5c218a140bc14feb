// The backup reminder in the native host (Xvfb + WebKitWebDriver): after an
// edit there is no badge and leaving the page is not held up, yet both times
// are written; a full backup saved through the real "Zapisz jako" dialog
// (driven with xdotool) writes the whole archive and its start time.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync, realpathSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { unzipSync } from 'fflate';
import { waitFor, xdotool as xdotoolOn } from '../support/gtkDialogs.mjs';
import { grantedStorageFolder } from '../support/grantedFolder.mjs';
import { BINARY, startNativeHost } from '../support/native.mjs';

let host;
let dirs;
let folder;

before(async () => {
  assert.ok(existsSync(BINARY), `no program at ${BINARY}`);
  ({ dirs, folder } = await grantedStorageFolder());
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

const times = () =>
  host.execute("return [localStorage.getItem('quovrant:lastChangeAt'), localStorage.getItem('quovrant:lastBackupAt')];");

/** Whether a leave-page event would be held: a handler of the reminder would cancel it. */
const leavingHeld = () =>
  host.execute("const e = new Event('beforeunload', { cancelable: true }); window.dispatchEvent(e); return e.defaultPrevented;");

describe('the backup reminder in the native host', () => {
  it('shows no badge and holds nothing, writes both times, and saves the full backup through the dialog', async () => {
    // An edit: a new case through the drawer's dialog.
    await host.execute(`document.querySelector('.icon-rail [data-drawer="cases"]').click();`);
    await waitUntilTrue("return [...document.querySelectorAll('button')].some((b) => b.textContent === '+ Nowe quovra');", 'the case drawer');
    await host.execute("[...document.querySelectorAll('button')].find((b) => b.textContent === '+ Nowe quovra').click();");
    await waitUntilTrue("return !!document.querySelector('[role=dialog][aria-label=\"Nowe quovra\"] input');", 'the new-case dialog');
    await host.execute(`
      const input = document.querySelector('[role=dialog][aria-label="Nowe quovra"] input');
      Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, 'Napad na bank');
      input.dispatchEvent(new Event('input', { bubbles: true }));
      input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
    `);
    await waitUntilTrue("return localStorage.getItem('quovrant:lastChangeAt') !== null;", 'the change time');
    const [changed, backedUp] = await times();
    assert.ok(Number(changed) > 0);
    assert.equal(backedUp, null);
    assert.equal(await host.execute("return document.querySelectorAll('.backup-badge').length;"), 0);
    assert.equal(await leavingHeld(), false);

    // The full backup from the settings dialog, saved by typing a path into "Zapisz jako".
    await host.execute("document.querySelector('.icon-rail button[aria-label=\"Ustawienia\"]').click();");
    await waitUntilTrue("return !!document.querySelector('#settings-backup');", 'the settings dialog');
    assert.equal(
      await host.execute("return document.querySelector('section[aria-labelledby=\"settings-backup\"] p.bts-info').textContent;"),
      'Wszystkie zmiany są zapisywane w folderze quovr. Kopia w pliku ZIP przyda się do przeniesienia quovr lub jako dodatkowa kopia.',
    );
    const started = Date.now();
    await host.execute("[...document.querySelectorAll('button')].find((b) => b.textContent === 'Pełna kopia zapasowa').click();");
    const xdotool = (...args) => xdotoolOn(host.display, ...args);
    const dialog = await waitFor(() => xdotool('search', '--onlyvisible', '--name', '^Zapisz jako$').split('\n')[0], 'the save dialog');
    xdotool('windowfocus', '--sync', dialog);
    const target = join(realpathSync(dirs.root), 'kopia.zip');
    xdotool('key', 'ctrl+a');
    xdotool('type', '--delay', '20', target);
    xdotool('key', 'Return');
    await waitUntilTrue("return localStorage.getItem('quovrant:lastBackupAt') !== null;", 'the backup time');
    const [, backupTime] = await times();
    assert.ok(Number(backupTime) >= started - 60_000 && Number(backupTime) <= Date.now());
    const manifest = JSON.parse(new TextDecoder().decode(unzipSync(new Uint8Array(readFileSync(target)))['manifest.json']));
    assert.equal(manifest.scope, 'all');
    assert.deepEqual(manifest.data.cases.map((record) => record.name), ['Napad na bank']);
    assert.equal(await host.execute("return document.querySelectorAll('.backup-badge').length;"), 0);
    assert.equal(await leavingHeld(), false);
  });
});
