// A folder granted to the page before the program starts: written into the
// registry file in the fresh home, then allowed from the page.
import { mkdirSync, realpathSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { makeUserDirs } from './native.mjs';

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

/**
 * Fresh user folders whose registry holds the storage folder "Morvenna" as
 * chosen in an earlier run: the program started on them opens it and shows
 * the application at once. Answers { dirs, folder }.
 */
export async function grantedStorageFolder() {
  const dirs = await makeUserDirs();
  const folder = join(realpathSync(dirs.root), 'Morvenna');
  mkdirSync(folder);
  writeGrantedFolder(dirs.env.HOME, folder, { root: folder, configHome: dirs.env.XDG_CONFIG_HOME });
  return { dirs, folder };
}

/** Calls allow_folder from the page: { ok: value } or { error: text }. */
export function allowFolder(host, folder) {
  return host.runAsync(`
    const [path, done] = arguments;
    window.__MORVENNA_IPC__.invoke('allow_folder', { path }).then((v) => done({ ok: v }), (e) => done({ error: String(e) }));`,
  folder);
}
