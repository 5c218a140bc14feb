// Modules of the page that every harness build takes from a file of the
// tests instead, so that a harness can put stand-ins behind them. Each
// stand-in behaves as the page's module until a harness switches it.
import { resolve } from 'node:path';
import { REPO } from './chromium.mjs';

/** Page module → the test file built in its place (both relative to the work tree). */
const STAND_INS = new Map(
  [['web/board/boardMediaImport.ts', 'e2e/board/harness/boardMediaImport.ts']].map(([module, standIn]) => [
    resolve(REPO, module),
    resolve(REPO, standIn),
  ]),
);

/** The build plugin that resolves every import of such a module to its stand-in. */
export function harnessStandIns() {
  return {
    name: 'morvenna-harness-stand-ins',
    enforce: 'pre',
    async resolveId(source, importer, options) {
      if (importer === undefined) return null;
      const resolved = await this.resolve(source, importer, { ...options, skipSelf: true });
      return resolved === null ? null : (STAND_INS.get(resolved.id) ?? null);
    },
  };
}
