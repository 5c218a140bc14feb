// The program as a process: a later start hands over to the running one and
// ends with 0; a start without a display ends with 101 and the failure line.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { rm } from 'node:fs/promises';
import { BINARY, makeUserDirs, startNativeHost } from '../support/native.mjs';

// A run that has not ended by `timeoutMs` is killed, and so fails on its exit code.
function runProgram(env, args = [], timeoutMs = 60000) {
  return new Promise((done) => {
    const child = spawn(BINARY, args, { env, stdio: ['ignore', 'ignore', 'pipe'] });
    let stderr = '';
    child.stderr.on('data', (chunk) => (stderr += chunk));
    const timer = setTimeout(() => child.kill('SIGKILL'), timeoutMs);
    child.on('exit', (code, signal) => {
      clearTimeout(timer);
      done({ code, signal, stderr });
    });
  });
}

test('a start without a display ends with 101 and names the failed build', async () => {
  const dirs = await makeUserDirs();
  try {
    const env = { ...process.env, ...dirs.env };
    delete env.DISPLAY;
    delete env.WAYLAND_DISPLAY;
    const result = await runProgram(env);
    assert.equal(result.code, 101);
    assert.match(result.stderr, /^błąd uruchomienia aplikacji Morvenna: /m);
  } finally {
    await rm(dirs.root, { recursive: true, force: true });
  }
});

test('a later start hands over to the running program and ends with 0', async () => {
  const host = await startNativeHost();
  try {
    await host.waitForPage();
    const later = await runProgram(
      { ...host.env, MORVENNA_AUTOMATION: '', XDG_ACTIVATION_TOKEN: 'e2e-token' },
      ['/some/path', '--option'],
    );
    assert.equal(later.code, 0);
    // The first instance goes on with its window and page.
    assert.equal(await host.execute('return document.title'), 'Morvenna');
  } finally {
    await host.close();
  }
});
