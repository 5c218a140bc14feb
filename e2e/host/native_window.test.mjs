// The program in a real window under Xvfb: the page from the embedded table,
// the window's size rules, the page's security policy, stored data across a
// restart, and a screenshot for the record.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { REPO, startNativeHost } from '../support/native.mjs';

const SHOTS = join(REPO, 'test-results');
let host;

before(async () => {
  await mkdir(SHOTS, { recursive: true });
  host = await startNativeHost();
  await host.waitForPage();
});

after(async () => {
  await host?.close();
});

test('the page is served from the embedded table on its own origin', async () => {
  const [href, title, secure, uuid, root] = await host.execute(
    `return [location.href, document.title, isSecureContext, crypto.randomUUID(),
             document.querySelector('#root').childElementCount]`,
  );
  assert.equal(href, 'morvenna://localhost/index.html');
  assert.equal(title, 'Morvenna');
  assert.equal(secure, true);
  assert.match(uuid, /^[0-9a-f-]{36}$/);
  assert.ok(root > 0);
  await host.settle();
  await host.screenshot(join(SHOTS, 'native-page.png'));
  await host.screenshotScreen(join(SHOTS, 'native-screen.png'));
});

test('the window opens at 1280 × 800 and never gets smaller than 720 × 600', async () => {
  assert.deepEqual(await host.execute('return [innerWidth, innerHeight]'), [1280, 800]);
  const opened = await host.windowRect();
  assert.equal(opened.width, 1280);
  assert.equal(opened.height, 800);

  await host.setWindowRect({ width: 500, height: 400 });
  const shrunk = await host.windowRect();
  assert.equal(shrunk.width, 720);
  assert.equal(shrunk.height, 600);

  await host.setWindowRect({ width: 1500, height: 950 });
  const grown = await host.windowRect();
  assert.equal(grown.width, 1500);
  assert.equal(grown.height, 950);
  await host.setWindowRect({ width: 1280, height: 800 });
});

test('an inline script is refused by the policy and has no effect', async () => {
  // An inline script runs, if at all, while it is inserted; the refusal is
  // reported by an event that comes later: answer once it has come.
  const result = await host.executeAsync(`
    const done = arguments[arguments.length - 1];
    let ran = false;
    document.addEventListener('securitypolicyviolation', (event) => {
      if (event.violatedDirective.startsWith('script-src')) done({ ran, directive: event.violatedDirective });
    });
    const script = document.createElement('script');
    script.textContent = 'window.__inlineRan = true;';
    document.body.appendChild(script);
    ran = window.__inlineRan === true;
    if (ran) done({ ran, directive: null });
  `);
  assert.equal(result.ran, false);
  assert.match(result.directive, /^script-src/);
});

test('local storage and IndexedDB keep their values across a restart', async () => {
  await host.executeAsync(`
    const done = arguments[arguments.length - 1];
    localStorage.setItem('e2e:kept', 'zażółć');
    const open = indexedDB.open('e2e-kept', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('values');
    open.onsuccess = () => {
      const tx = open.result.transaction('values', 'readwrite');
      tx.objectStore('values').put({ text: 'gęślą jaźń' }, 'one');
      tx.oncomplete = () => { open.result.close(); done(true); };
    };
  `);

  const before = host.pid;
  await host.restart();
  await host.waitForPage();
  assert.notEqual(host.pid, before, 'a new process');

  const kept = await host.executeAsync(`
    const done = arguments[arguments.length - 1];
    const stored = localStorage.getItem('e2e:kept');
    const open = indexedDB.open('e2e-kept', 1);
    open.onsuccess = () => {
      const get = open.result.transaction('values').objectStore('values').get('one');
      get.onsuccess = () => done({ stored, record: get.result ?? null });
      get.onerror = () => done({ stored, record: 'error' });
    };
    open.onerror = () => done({ stored, record: 'no database' });
  `);
  assert.equal(kept.stored, 'zażółć');
  assert.deepEqual(kept.record, { text: 'gęślą jaźń' });
});
