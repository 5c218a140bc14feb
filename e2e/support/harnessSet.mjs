// Builds every harness page of e2e/ in one build, for one run of the
// end-to-end tests (e2e/run.mjs starts it beside the test files): the page's
// modules most harnesses share are compiled once instead of once per harness.
// When it ends it writes the scripts it built into OUT_DIR.json, none if the
// build failed, so that each file then builds its own harness as before and
// a harness that does not build fails only the files that serve it.
//   node e2e/support/harnessSet.mjs OUT_DIR
import { existsSync, readdirSync, renameSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { REPO } from './chromium.mjs';
import { buildHarnessSet, harnessSetPage } from './harness.mjs';

/**
 * The harness scripts under `dir`: every harness.ts or harness.tsx, but those
 * beside a vite.config.mjs, which their tests build in a way of their own.
 */
export function harnessScripts(dir = join(REPO, 'e2e')) {
  const found = [];
  const names = readdirSync(dir).sort();
  const ownBuild = names.includes('vite.config.mjs');
  for (const name of names) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) {
      if (name !== 'node_modules') found.push(...harnessScripts(path));
    } else if (!ownBuild && (name === 'harness.ts' || name === 'harness.tsx')) found.push(path);
  }
  return found;
}

if (process.argv[1] === import.meta.filename) {
  const outDir = process.argv[2];
  const scripts = harnessScripts();
  let built = [];
  try {
    await buildHarnessSet(scripts, outDir);
    built = scripts.filter((script) => existsSync(join(outDir, harnessSetPage(script))));
  } catch (error) {
    console.error(`# e2e: the harness pages did not build together (${error.message}); each file builds its own`);
  }
  writeFileSync(`${outDir}.json.part`, JSON.stringify({ built }));
  renameSync(`${outDir}.json.part`, `${outDir}.json`);
}
