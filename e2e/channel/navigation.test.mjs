// The window only ever shows the page's own origin: a page that sends its
// main frame to a local file or an outside address stays where it is and
// keeps working; a web link the user clicks, in the window or in a new one,
// opens in the system browser (here a stand-in xdg-open that records its
// argument).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { chmodSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { program, startDisplay, startHost, waitFor } from './hostSession.mjs';

let display;
let host;
let bin;
let mark;

before(async () => {
  assert.ok(existsSync(program), `${program} is missing: build the host first`);
  bin = mkdtempSync(join(tmpdir(), 'morvenna-navigation-bin-'));
  mark = join(bin, 'browser.log');
  // The mark appears whole: written under another name, then renamed.
  writeFileSync(join(bin, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$*" > "${mark}.tmp" && mv "${mark}.tmp" "${mark}"\n`);
  chmodSync(join(bin, 'xdg-open'), 0o755);
  display = await startDisplay();
  host = await startHost(display.display, { env: { PATH: `${bin}:${process.env.PATH}` } });
  await host.run('window.__stillHere = "tak";');
});

after(async () => {
  await host?.stop();
  display?.stop();
  if (bin) rmSync(bin, { recursive: true, force: true });
});

const refused = (address) =>
  waitFor(() => host.stderr().includes(`navigation refused: ${address}\n`), `the refusal of ${address}`);

async function expectPageStillWorks() {
  assert.deepEqual(
    await host.run('return [location.origin, window.__stillHere, typeof window.__MORVENNA_IPC__];'),
    ['morvenna://localhost', 'tak', 'object'],
  );
  const machine = await host.runAsync(`
    const done = arguments[arguments.length - 1];
    window.__MORVENNA_IPC__.invoke('machine_id', {}).then((v) => done({ ok: v }), (e) => done({ error: String(e) }));`);
  assert.equal(typeof machine.ok, 'string');
}

test('a script cannot send the window to an outside address', async () => {
  for (const address of ['https://example.invalid/', 'data:text/html,obca', 'about:blank']) {
    await host.run('location.href = arguments[0];', address);
    await refused(address);
    await expectPageStillWorks();
  }
  assert.ok(!existsSync(mark), 'a script alone opened the browser');
});

test('a script cannot send the window to a local file', async () => {
  // WebKit itself may stop this one before asking; a refused navigation
  // after it shows that both have been dealt with.
  await host.run('location.href = arguments[0];', 'file:///etc/hostname');
  await host.run('location.href = arguments[0];', 'https://example.invalid/po-pliku');
  await refused('https://example.invalid/po-pliku');
  await expectPageStillWorks();
});

test('a web link the user clicks opens in the system browser, not in the window', async () => {
  for (const [target, address] of [['', 'https://example.invalid/sprawa?id=7'], ['_blank', 'https://example.invalid/okno']]) {
    await host.run(`
      document.getElementById('outside-link')?.remove();
      const link = document.createElement('a');
      link.id = 'outside-link';
      [link.href, link.target] = arguments;
      link.textContent = 'Zobacz';
      link.style = 'position:fixed;left:10px;top:10px;z-index:100000;background:#fff;padding:8px';
      document.body.append(link);`, address, target);
    await host.click('#outside-link');
    await waitFor(() => existsSync(mark) && readFileSync(mark, 'utf8') === `${address}\n`, `the system browser for ${address}`);
    await expectPageStillWorks();
  }
});
