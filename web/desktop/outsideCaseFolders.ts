// The case folders that the root manifest places outside the root: each is
// granted again, checked for its case file and routed into the virtual
// folder "~zewn", or reported missing.
import { CASE_RECORD_FILE, externalCaseDir } from './caseFolders';
import { displayPath } from './displayPath';
import type { RootManifest } from './rootManifest';
import type { RoutingFs } from './routingFs';

export interface MissingCaseFolder {
  caseId: string;
  /** The absolute path the manifest names. */
  path: string;
}

export interface OutsideCaseFolders {
  /** The virtual folders of the routed cases, in manifest order. */
  extraCaseDirs: string[];
  missing: MissingCaseFolder[];
  /** Entries passed over: a folder inside the root, or one an earlier entry already names. */
  warnings: string[];
}

/** Re-grants access to a folder; answers its canonical path when the platform gives one. */
export type GrantFolder = (path: string) => Promise<string | void>;

const withoutTrailingSeparators = (path: string) => path.replace(/[/\\]+$/, '');

function liesInside(folder: string, root: string): boolean {
  return folder === root || folder.startsWith(`${root}/`) || folder.startsWith(`${root}\\`);
}

export async function routeOutsideCaseFolders(
  fs: RoutingFs,
  root: string,
  manifest: RootManifest,
  grant: GrantFolder,
): Promise<OutsideCaseFolders> {
  const result: OutsideCaseFolders = { extraCaseDirs: [], missing: [], warnings: [] };
  const plainRoot = withoutTrailingSeparators(root);
  const seen = new Set<string>();
  for (const [caseId, folder] of manifest.caseFolders) {
    let canonical: string | void = undefined;
    try {
      canonical = await grant(folder);
    } catch {
      // Not granted: the check below finds out whether it can be read.
    }
    // A folder inside the root, or one read already, would be read twice and
    // its case file moved aside as a repeated case.
    const key = withoutTrailingSeparators(typeof canonical === 'string' && canonical !== '' ? canonical : folder);
    if (liesInside(key, plainRoot) || seen.has(key)) {
      result.warnings.push(`Pominięto folder quovr: ${displayPath(folder)}`);
      continue;
    }
    seen.add(key);
    let present = false;
    try {
      present = await fs.inner.exists(`${withoutTrailingSeparators(folder)}/${CASE_RECORD_FILE}`);
    } catch {
      // A failing check counts as absent.
    }
    if (present) {
      fs.route(caseId, folder);
      result.extraCaseDirs.push(externalCaseDir(caseId));
    } else {
      result.missing.push({ caseId, path: folder });
    }
  }
  return result;
}
