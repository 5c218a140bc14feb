// The root manifest "quovrant.json": marks the storage folder as this
// application's and records the case folders that lie outside the root.
import { writeAtomic } from './atomicWrite';
import type { FolderFs } from './folderFs';

export const ROOT_MANIFEST_FILE = 'quovrant.json';
export const MANIFEST_APP = 'Quovrant';

export interface RootManifest {
  format: 1;
  app: typeof MANIFEST_APP;
  /** Case id → absolute path of the case's folder outside the root. */
  caseFolders: ReadonlyMap<string, string>;
}

export function freshRootManifest(): RootManifest {
  return { format: 1, app: MANIFEST_APP, caseFolders: new Map() };
}

/** The file's text: JSON indented by two spaces; `caseFolders` only when not empty. */
export function rootManifestText(manifest: RootManifest): string {
  const file: Record<string, unknown> = { format: 1, app: MANIFEST_APP };
  if (manifest.caseFolders.size > 0) file.caseFolders = Object.fromEntries(manifest.caseFolders);
  return JSON.stringify(file, null, 2);
}

const manifestPath = (root: string) => `${root}/${ROOT_MANIFEST_FILE}`;

/** The manifest in the root, or null when it is missing, unreadable, not JSON or another application's. */
export async function readRootManifest(fs: FolderFs, root: string): Promise<RootManifest | null> {
  let file: unknown;
  try {
    file = JSON.parse(await fs.readText(manifestPath(root)));
  } catch {
    return null;
  }
  if (typeof file !== 'object' || file === null || (file as { app?: unknown }).app !== MANIFEST_APP) return null;
  const caseFolders = new Map<string, string>();
  const listed = (file as { caseFolders?: unknown }).caseFolders;
  if (typeof listed === 'object' && listed !== null && !Array.isArray(listed)) {
    for (const [caseId, folder] of Object.entries(listed)) {
      if (typeof folder === 'string' && folder !== '') caseFolders.set(caseId, folder);
    }
  }
  return { format: 1, app: MANIFEST_APP, caseFolders };
}

export function writeRootManifest(fs: FolderFs, root: string, manifest: RootManifest): Promise<void> {
  return writeAtomic(fs, manifestPath(root), rootManifestText(manifest));
}

/**
 * Chained writes of the manifest: each write starts when the one before has
 * ended (a failed one does not stop the rest) and writes the manifest as it
 * is at that moment.
 */
export function chainRootManifestWrites(fs: FolderFs, root: string, current: () => RootManifest): () => Promise<void> {
  let last: Promise<unknown> = Promise.resolve();
  return () => {
    const next = last.then(() => writeRootManifest(fs, root, current()));
    last = next.catch(() => undefined);
    return next;
  };
}
