// No test bounds the wall-clock time of the work it runs: CI shares its
// machine, where a check of 47 ms alone took 1022 ms beside the compilers and
// failed its one-second bound. Speed is measured by the benchmarks in bench/.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import { REPO } from './chromium.mjs';
import { elapsedBounds } from './elapsedBounds.mjs';
import { sourceFiles } from './sourceFiles.mjs';

describe('elapsedBounds', () => {
  const cases = [
    ['a matcher on a clock difference', 'const started = performance.now();\nrun();\nexpect(performance.now() - started).toBeLessThan(1000);', [3]],
    ['a variable compared lines later', 'const t0 = Date.now();\nawait run();\nconst took = Date.now() - t0;\nlog(took);\nassert.ok(took < 500, `${took}`);', [5]],
    ['a later time minus a start', 'const started = Date.now();\nawait go();\nassert.ok(server.closedAt - started < 60000);', [3]],
    ['a difference read in the page', 'const savedAfter = (await page.evaluate(() => performance.now())) - createdAt;\nassert.ok(savedAfter <= 900);', [2]],
    ['the bound written first', 'const spent = Date.now() - begun;\nassert.ok(2000 > spent);', [2]],
    ['a host test', 'const auto started = std::chrono::steady_clock::now();\nacquire();\nEXPECT_LT(std::chrono::steady_clock::now() - started, limit);', [3]],
    ['a lower bound', 'const turned = Date.now();\nawait bar.waitFor();\nassert.ok(Date.now() - turned >= 250);', []],
    ['a lower bound on a variable', 'const savedAfter = (await page.evaluate(() => performance.now())) - createdAt;\nassert.ok(savedAfter >= 450);', []],
    ['a deadline', 'const deadline = Date.now() + 60_000;\nwhile (!done()) {\n  if (Date.now() > deadline) throw new Error("late");\n}', []],
    ['a recorded time compared exactly', 'const start = Date.now();\ntimes.push(Date.now() - start);\nexpect(times).toEqual([250]);', []],
    ['a size bound beside a clock', 'const at = Date.now();\nexpect(sizes.length).toBeLessThan(3);', []],
  ];
  for (const [name, source, lines] of cases) {
    it(`${lines.length > 0 ? 'finds' : 'lets pass'} ${name}`, () => {
      assert.deepEqual(
        elapsedBounds(source).map((found) => found.line),
        lines,
      );
    });
  }
});

describe('the tests', () => {
  it('bound no elapsed time from above', () => {
    const files = [
      ...sourceFiles(join(REPO, 'web'), /\.test\.tsx?$|TestBed\.tsx?$|Fixtures\.tsx?$/),
      ...sourceFiles(join(REPO, 'e2e'), /\.mjs$/),
      ...sourceFiles(join(REPO, 'tests'), /\.(cpp|h)$/),
    ].filter((file) => file !== import.meta.filename);
    const found = files.flatMap((file) =>
      elapsedBounds(readFileSync(file, 'utf8')).map(({ line, text }) => `${relative(REPO, file)}:${line}: ${text}`),
    );
    assert.deepEqual(found, []);
  });
});
