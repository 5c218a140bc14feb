// Runs every end-to-end test (e2e/**/*.test.mjs) with node's test runner,
// one file at a time: they share the display and the built program.
import { spawnSync } from 'node:child_process';
import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';

function findTests(dir) {
  const found = [];
  for (const name of readdirSync(dir).sort()) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) found.push(...findTests(path));
    else if (name.endsWith('.test.mjs')) found.push(path);
  }
  return found;
}

const only = process.argv.slice(2);
const files = only.length > 0 ? only : findTests('e2e');
if (files.length === 0) {
  console.log('e2e: 0 passed, 0 failed');
  process.exit(0);
}
// A test that has not ended after ten minutes fails instead of holding the run.
const result = spawnSync(process.execPath, ['--test', '--test-concurrency=1', '--test-timeout=600000', ...files], {
  stdio: 'inherit',
});
process.exit(result.status ?? 1);
