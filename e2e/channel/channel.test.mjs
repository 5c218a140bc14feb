// The command channel, end to end: the page's bridge against the real host.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { program, startDisplay, startHost } from './hostSession.mjs';

let display;
let host;

before(async () => {
  assert.ok(existsSync(program), `${program} is missing: build the host first`);
  display = await startDisplay();
  host = await startHost(display.display);
});

after(async () => {
  await host?.stop();
  display?.stop();
});

const INVOKE = `
  const [command, payload, done] = arguments;
  window.__MORVENNA_IPC__.invoke(command, payload)
    .then((value) => done({ ok: true, value: value instanceof ArrayBuffer ? Array.from(new Uint8Array(value)) : value }),
          (error) => done({ ok: false, error: String(error) }));`;

test('a window setter is refused with the access-list text', async () => {
  const answer = await host.runAsync(INVOKE, 'plugin:window|set_title', { title: 'x' });
  assert.deepEqual(answer, { ok: false, error: 'Command plugin:window|set_title not allowed by ACL' });
});

test('an unknown own command gets the not-found text, allow_exit answers null', async () => {
  assert.deepEqual(await host.runAsync(INVOKE, 'get_Root', {}), { ok: false, error: 'Command get_Root not found' });
  assert.deepEqual(await host.runAsync(INVOKE, 'allow_exit', {}), { ok: true, value: null });
});

test('a file command outside every granted folder is refused', async () => {
  const answer = await host.runAsync(INVOKE, 'plugin:fs|exists', { path: '/etc/passwd' });
  assert.deepEqual(answer, { ok: false, error: 'Brak dostępu do ścieżki: /etc/passwd' });
});

test('a request without the run key gets no readable reply', async () => {
  const answer = await host.runAsync(`
    const done = arguments[arguments.length - 1];
    fetch('ipc://localhost/allow_exit', { method: 'POST', body: '{}', headers: { 'Content-Type': 'application/json' } })
      .then((r) => r.text().then((t) => done({ status: r.status, text: t })), (e) => done({ failed: String(e) }));`);
  assert.ok(answer.failed, `expected a failed request, got ${JSON.stringify(answer)}`);
});
