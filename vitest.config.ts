import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';

const TESTS = 'web/**/*.test.{ts,tsx}';

// The test files run in worker threads, which start and load modules for a
// good deal less than processes, and the files without a window share their
// worker with the files before them: loading the packages (React, Konva, zod,
// Dexie) again for every file was most of their time. What a file leaves
// behind is undone after it (web/testFileReset.ts): the page's own modules
// are loaded anew for the next file, the in-memory database is a new one.
//
// Some files need a worker of their own, because what they change cannot be
// undone so: module mocks (`vi.mock` and the like live in the worker's module
// registry), changes to the window's own objects and prototypes (assigning a
// global or a prototype's method, defining a property on the window, the
// document or the navigator), and fake timers: the packages are loaded once per
// worker, and a file that showed a tooltip under fake timers left React so
// that a later file's typed text no longer reached its field. Spies and
// stubbed globals are undone, so they need none.
//
// Some need the process to themselves: the time zone is the process's, and a
// thread cannot change it (files that set `process.env.TZ`, for daylight-saving
// changes and the like), and a file that measures the process's memory would
// count the other threads'. Those run in processes of their own.
const NEEDS_OWN_PROCESS = /process\.env\.TZ\s*=[^=]|process\.memoryUsage\(/;
const NEEDS_OWN_WORKER = new RegExp(
  [
    String.raw`\bvi\.(mock|doMock|unmock|doUnmock|resetModules|useFakeTimers)\(`,
    String.raw`\b(window|globalThis|self|document|navigator|URL|\w+\.prototype)\.\w+\s*=[^=]`,
    String.raw`\bObject\.defineProperty\((window|globalThis|self|document|navigator|\w+\.prototype)\b`,
  ].join('|'),
);
const testFiles = readdirSync('web', { recursive: true, encoding: 'utf8' })
  .filter((name) => /\.test\.tsx?$/.test(name))
  .map((name) => join('web', name))
  .map((file) => ({ file, text: readFileSync(file, 'utf8') }));
// The files in a window (jsdom) keep a worker each: sharing one, a file of the
// recording player lost its typed values after some other file, in an order
// that showed once in a few runs, whose cause was not found. A package loaded
// without a window remembers that it has none, so they never share one with
// the others either.
const domFiles = testFiles.filter(({ text }) => /@vitest-environment jsdom/.test(text)).map(({ file }) => file);
const ownProcessFiles = testFiles.filter(({ text }) => NEEDS_OWN_PROCESS.test(text)).map(({ file }) => file);
const ownWorkerFiles = testFiles
  .filter(({ text }) => !NEEDS_OWN_PROCESS.test(text) && NEEDS_OWN_WORKER.test(text))
  .map(({ file }) => file);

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
    // own deadlines.
    testTimeout: 120_000,
    hookTimeout: 120_000,
    projects: [
      {
        extends: true,
        test: {
          name: 'page',
          include: [TESTS],
          exclude: [...ownProcessFiles, ...ownWorkerFiles, ...domFiles],
          pool: 'threads',
          isolate: false,
          setupFiles: ['web/testFileReset.ts'],
        },
      },
      {
        extends: true,
        test: {
          name: 'page-dom',
          include: domFiles.filter((file) => !ownProcessFiles.includes(file) && !ownWorkerFiles.includes(file)),
          pool: 'threads',
        },
      },
      { extends: true, test: { name: 'own-worker', include: ownWorkerFiles, pool: 'threads' } },
      { extends: true, test: { name: 'own-process', include: ownProcessFiles, pool: 'forks' } },
    ],
  },
});
