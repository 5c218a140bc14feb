// Builds a harness module into one classic script (and its style sheet) in a
// temporary folder, reads them and removes the folder, whether the build
// worked or not.
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'vite';

const here = fileURLToPath(new URL('.', import.meta.url));

/**
 * The harness built by vite.config.mjs as { script, css }; `lib` (library
 * options) builds another entry of this folder instead.
 */
export async function buildScript({ prefix, lib } = {}) {
  const out = mkdtempSync(join(tmpdir(), prefix ?? 'morvenna-desktop-harness-'));
  try {
    await build({ configFile: join(here, 'vite.config.mjs'), build: lib ? { outDir: out, lib } : { outDir: out } });
    const names = readdirSync(out);
    const script = readFileSync(join(out, names.find((name) => name.endsWith('.js'))), 'utf8');
    const css = names
      .filter((name) => name.endsWith('.css'))
      .map((name) => readFileSync(join(out, name), 'utf8'))
      .join('\n');
    return { script, css };
  } finally {
    rmSync(out, { recursive: true, force: true });
  }
}
