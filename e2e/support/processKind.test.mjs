// The kinds the end-to-end run's CPU count is split by: a Chromium helper is
// told by its type, and one that has ended but not been waited for keeps the
// kind it was seen with, instead of passing for the browser process.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { waitFor } from './gtkDialogs.mjs';
import { processKind } from './processKind.mjs';

describe('processKind', () => {
  const cases = [
    ['a renderer', 'chromium', '/usr/lib/chromium/chromium\0--type=renderer\0--lang=pl', undefined, 'chromium renderer'],
    ['the GPU process', 'chromium', '/usr/lib/chromium/chromium\0--type=gpu-process\0', undefined, 'chromium gpu-process'],
    ['the browser process', 'chromium', '/usr/lib/chromium/chromium\0--headless\0--remote-debugging-pipe\0', undefined, 'chromium browser'],
    ['an ended renderer not yet waited for', 'chromium', '', 'chromium renderer', 'chromium renderer'],
    ['an ended process never seen alive', 'chromium', '', undefined, 'chromium'],
    ['anything else, by its name', 'WebKitWebProces', '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/WebKitWebProcess\0', undefined, 'WebKitWebProces'],
  ];
  for (const [what, name, commandLine, known, kind] of cases) {
    it(`names ${what} "${kind}"`, () => assert.equal(processKind(name, commandLine, known), kind));
  }

  it('reads the empty command line a process has between its end and its wait', async () => {
    // The subshell of `true &` ends at once, under a parent that never waits for it.
    const parent = spawn('sh', ['-c', 'true & exec sleep 60'], { stdio: 'ignore' });
    try {
      const zombie = await waitFor(() => childInState(parent.pid, 'Z'), 'a child that has ended and not been waited for', 60_000);
      const commandLine = readFileSync(`/proc/${zombie}/cmdline`, 'utf8');
      assert.equal(commandLine, '');
      assert.equal(processKind('chromium', commandLine, 'chromium renderer'), 'chromium renderer');
    } finally {
      parent.kill('SIGKILL');
    }
  });
});

/** The pid of a child of `pid` in `state` (a letter of /proc/PID/stat), or null while there is none. */
function childInState(pid, state) {
  let children = [];
  try {
    children = readFileSync(`/proc/${pid}/task/${pid}/children`, 'utf8').trim().split(/\s+/).filter(Boolean);
  } catch {
    // The parent has not started yet.
  }
  for (const child of children) {
    try {
      const stat = readFileSync(`/proc/${child}/stat`, 'utf8');
      if (stat.slice(stat.lastIndexOf(')') + 2).startsWith(state)) return Number(child);
    } catch {
      // Gone meanwhile.
    }
  }
  return null;
}
