// The custom-scheme glue in a real web view: a raw request body and header
// reach the handler, an answer given later from another thread reaches the
// page with its status, headers and body, a file range is streamed between
// bytes held in memory, a handler that throws gives a readable 500 and one
// that never answers fails the request instead of leaving it hanging. The probe program
// (tests/host/scheme_glue_probe.cpp) prints what its page saw.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { rm } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { promisify } from 'node:util';
import { BINARY, makeUserDirs, startXvfb } from '../support/native.mjs';

const PROBE = join(dirname(BINARY), 'tests', 'host', 'scheme_glue_probe');

test('requests of the custom schemes take the handler road both ways', async () => {
  const xvfb = await startXvfb();
  const dirs = await makeUserDirs();
  try {
    const { stdout } = await promisify(execFile)(PROBE, [], {
      env: { ...process.env, ...dirs.env, DISPLAY: xvfb.display, NO_AT_BRIDGE: '1' },
      // Longer than the probe's own 90 s guard, so that a page that never reports shows as such.
      timeout: 120000,
    });
    const seen = JSON.parse(stdout.trim().split('\n').pop());
    assert.deepEqual(seen, {
      echoStatus: 201,
      echoHeader: 'POST probe-1',
      echoBody: [250, 3, 2, 1],
      sliceStatus: 206,
      sliceType: 'text/plain',
      sliceText: '[ABCDEFGHIJ]',
      dropped: 'failed',
      thrownStatus: 500,
      thrownText: 'Błąd wewnętrzny',
    });
  } finally {
    await xvfb.stop();
    await rm(dirs.root, { recursive: true, force: true });
  }
});
