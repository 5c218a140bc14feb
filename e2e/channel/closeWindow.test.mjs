// Closing the window, end to end: a close click goes to the page once it
// listens; the page's allow_exit and destroy end the program with 0; after a
// reload the stale listener is gone and a close click closes the window.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { clickClose, closeWindowHelper, program, startDisplay, startHost, waitFor } from './hostSession.mjs';

let display;

before(async () => {
  assert.ok(existsSync(program), `${program} is missing: build the host first`);
  assert.ok(existsSync(closeWindowHelper), `${closeWindowHelper} is missing: build the host tests first`);
  display = await startDisplay();
});

after(() => display?.stop());

// Registers a close listener that counts the requests it gets.
const LISTEN = `
  const done = arguments[arguments.length - 1];
  window.__closeRequests = [];
  window.__MORVENNA_IPC__.listen('close-requested', 'main', (event) => { window.__closeRequests.push(event); })
    .then((id) => done(id), (error) => done('error: ' + String(error)));`;

const ALLOW_EXIT_AND_DESTROY = `
  const done = arguments[arguments.length - 1];
  const bridge = window.__MORVENNA_IPC__;
  bridge.invoke('allow_exit', {}).catch(() => {})
    .then(() => bridge.invoke('plugin:window|destroy', { label: 'main' }))
    .then(() => done('ok'), (error) => done('error: ' + String(error)));`;

test('a close click before the page listens ends the program with 0', async () => {
  const host = await startHost(display.display);
  try {
    // The session may answer before the X window exists: ask until a window takes the request.
    await waitFor(() => clickClose(display.display), 'the main window').catch((error) => {
      throw new Error(`${error.message} (the program's exit code: ${host.exitCode()}, its errors: ${host.stderr()})`);
    });
    assert.equal(await host.waitForExit(), 0);
  } finally {
    await host.stop();
  }
});

test('a close click reaches the page, whose allow_exit and destroy end the program with 0', async () => {
  const host = await startHost(display.display);
  try {
    assert.equal(typeof (await host.runAsync(LISTEN)), 'number');
    assert.ok(clickClose(display.display));
    await waitFor(async () => (await host.run('return window.__closeRequests.length;')) === 1, 'the close event');
    assert.deepEqual(await host.run('return window.__closeRequests[0];'), { event: 'close-requested', windowLabel: 'main' });
    // A second click while the page "saves" is refused by the page: the window stays.
    assert.ok(clickClose(display.display));
    await waitFor(async () => (await host.run('return window.__closeRequests.length;')) === 2, 'the second close event');
    // The program handled the click before it sent the event; it still answers the driver, and has not ended.
    assert.equal(await host.run('return document.title;'), 'Morvenna');
    assert.equal(host.exitCode(), null);
    await host.runAsync(ALLOW_EXIT_AND_DESTROY).catch(() => {});  // the session ends with the window
    assert.equal(await host.waitForExit(), 0);
  } finally {
    await host.stop();
  }
});

test('after a reload a close click still closes the window', async () => {
  const host = await startHost(display.display);
  try {
    assert.equal(typeof (await host.runAsync(LISTEN)), 'number');
    await host.run('window.__beforeReload = true; location.reload();');
    await waitFor(async () => {
      try {
        return (await host.run('return window.__beforeReload === undefined && typeof window.__MORVENNA_IPC__;')) === 'object';
      } catch {
        return false;
      }
    }, 'the reloaded page');
    assert.ok(clickClose(display.display));
    assert.equal(await host.waitForExit(), 0);
  } finally {
    await host.stop();
  }
});
