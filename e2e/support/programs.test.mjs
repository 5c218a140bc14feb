// The outside programs the tests run: each comes from a package that
// `make deps` installs, every test asks for them through outsideProgram, and
// a missing one fails its test with one line naming it and its package.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync, chmodSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { REPO } from './chromium.mjs';
import { isRunnable, missingProgramMessage, outsideProgram, PROGRAM_PACKAGES } from './programs.mjs';
import { sourceFiles } from './sourceFiles.mjs';

const aptPackages = new Set(
  readFileSync(join(REPO, 'deps-apt.txt'), 'utf8')
    .split('\n')
    .map((line) => line.trim())
    .filter((line) => line !== '' && !line.startsWith('#')),
);

const testSources = [...sourceFiles(join(REPO, 'e2e'), /\.mjs$/), ...sourceFiles(join(REPO, 'web'), /\.tsx?$/)].filter(
  (file) => file !== import.meta.filename,
);

// A program named in place where a process is started: execFileSync('zip', …),
// spawn('Xvfb', …), promisify(execFile)('pngcheck', …).
const STARTED_BY_NAME = /\b(?:execFileSync|execFile\)?|spawnSync|spawn|execSync)\(\s*['"`]([^'"`$]+)['"`]/g;
// Part of every Debian system: nothing to install.
const ESSENTIAL = new Set(['sh']);
// Started by name where a missing program only costs time: the run makes the
// shared GStreamer registry when it can and goes on without it.
const OPTIONAL = new Set(['e2e/run.mjs: gst-inspect-1.0']);

describe('outside programs of the tests', () => {
  it('each comes from a package of deps-apt.txt', () => {
    const strays = Object.entries(PROGRAM_PACKAGES).filter(([, pkg]) => !aptPackages.has(pkg));
    assert.deepEqual(strays, []);
  });

  it('are started through outsideProgram, not by their bare name', () => {
    const bare = [];
    for (const file of testSources) {
      for (const match of readFileSync(file, 'utf8').matchAll(STARTED_BY_NAME)) {
        const where = `${relative(REPO, file)}: ${match[1]}`;
        if (!ESSENTIAL.has(match[1]) && !OPTIONAL.has(where)) bare.push(where);
      }
    }
    assert.deepEqual(bare, []);
  });

  it('are all in the table where a test asks for them', () => {
    const unknown = [];
    for (const file of testSources) {
      for (const match of readFileSync(file, 'utf8').matchAll(/\boutsideProgram\(\s*'([^']+)'/g)) {
        if (!Object.hasOwn(PROGRAM_PACKAGES, match[1])) unknown.push(`${relative(REPO, file)}: ${match[1]}`);
      }
    }
    assert.deepEqual(unknown, []);
  });
});

describe('outsideProgram', () => {
  it('finds an executable file on the path and nothing else', () => {
    const dir = mkdtempSync(join(tmpdir(), 'morvenna-programs-'));
    try {
      writeFileSync(join(dir, 'zip'), '#!/bin/sh\n');
      chmodSync(join(dir, 'zip'), 0o755);
      writeFileSync(join(dir, 'unzip'), 'not executable');
      assert.deepEqual(
        ['zip', 'unzip', 'zipinfo', join(dir, 'zip')].map((name) => isRunnable(name, dir)),
        [true, false, false, true],
      );
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });

  it('fails a test whose program is missing with one line naming it and its package', () => {
    const path = process.env.PATH;
    process.env.PATH = '/nonexistent';
    try {
      assert.throws(
        () => outsideProgram('pdfinfo'),
        (error) => error.stack === error.message && !error.message.includes('\n') && error.message === missingProgramMessage('pdfinfo'),
      );
    } finally {
      process.env.PATH = path;
    }
    assert.match(missingProgramMessage('pdfinfo'), /^Brak programu pdfinfo: zainstaluj pakiet Debiana poppler-utils /);
  });

  it('refuses a program the table does not know, so that it gets its package', () => {
    assert.throws(() => outsideProgram('gimp'), /gimp is not in PROGRAM_PACKAGES/);
  });
});
