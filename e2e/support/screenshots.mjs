// Where the end-to-end tests put their screenshots: $E2E_SCREENSHOT_DIR, else
// test-results/<name> inside this work tree, so that two runs on one machine
// never write over each other's pictures.
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';

const REPO = resolve(import.meta.dirname, '..', '..');

/** The folder for the screenshots of `name`, made if missing. */
export function screenshotDir(name) {
  const dir = resolve(process.env.E2E_SCREENSHOT_DIR ?? join(REPO, 'test-results', name));
  mkdirSync(dir, { recursive: true });
  return dir;
}
