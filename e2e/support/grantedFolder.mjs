// A folder granted to the page before the program starts: written into the
// registry file in the fresh home, then allowed from the page.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

/**
 * Writes the folder registry of `home` with `folder` (a real path) granted;
 * with `root`, the program starts on that storage folder at once. The
 * registry lies under `configHome` (the program's XDG_CONFIG_HOME).
 */
export function writeGrantedFolder(home, folder, { root = null, machine = 'e2e', configHome = join(home, '.config') } = {}) {
  const registryFolder = join(configHome, 'pl.morvenna.desktop');
  mkdirSync(registryFolder, { recursive: true });
  writeFileSync(join(registryFolder, 'uprawnienia-folderow.json'), JSON.stringify({ granted: [folder], machine, root }));
}

/** Calls allow_folder from the page: { ok: value } or { error: text }. */
export function allowFolder(host, folder) {
  return host.runAsync(`
    const [path, done] = arguments;
    window.__MORVENNA_IPC__.invoke('allow_folder', { path }).then((v) => done({ ok: v }), (e) => done({ error: String(e) }));`,
  folder);
}
