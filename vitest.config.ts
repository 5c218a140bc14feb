import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';

const TESTS = 'web/**/*.test.{ts,tsx}';

// The test files run in worker threads, each file in a fresh VM context of
// its own (pool `vmThreads`): the worker and what Node itself provides are
// kept from file to file, while the file's modules, its globals and its
// window are made anew. Against a fresh worker per file this takes about a
// third of the CPU: the window's environment, above all, is set up in a
// fraction of the time. Some files need the process to themselves:
// the time zone is the process's, and a thread cannot change it (files that
// set `process.env.TZ`, for daylight-saving changes and the like), and a
// file that measures the process's memory would count the other threads'.
// Those run in processes of their own.
const NEEDS_OWN_PROCESS = /process\.env\.TZ\s*=[^=]|process\.memoryUsage\(/;
const ownProcessFiles = readdirSync('web', { recursive: true, encoding: 'utf8' })
  .filter((name) => /\.test\.tsx?$/.test(name))
  .map((name) => join('web', name))
  .filter((file) => NEEDS_OWN_PROCESS.test(readFileSync(file, 'utf8')));

export default defineConfig({
  plugins: [react()],
  test: {
    environment: 'node',
    passWithNoTests: true,
    setupFiles: ['web/testSetup.ts'],
    // The time limit of a test is a guard against a hang, not a measure of
    // speed: CI and this machine run many builds at once, and tests that do
    // real CPU work (thousands of records, rendered dialogs) then take several
    // times as long as alone (with every core busy, ten times or more: a test
    // of one second's work then takes twenty). Waits inside tests keep their
    // own deadlines. A test of 65,535 ZIP entries once took 140 s in the page
    // lane of `make test` at a load of 40 and failed the 120 s limit then set.
    testTimeout: 300_000,
    hookTimeout: 300_000,
    // Ending a worker as well: with every core busy it took over the default
    // 10 s, which Vitest reports as an error though the run passed.
    teardownTimeout: 60_000,
    projects: [
      { extends: true, test: { name: 'page', include: [TESTS], exclude: ownProcessFiles, pool: 'vmThreads' } },
      { extends: true, test: { name: 'own-process', include: ownProcessFiles, pool: 'forks' } },
    ],
  },
});
