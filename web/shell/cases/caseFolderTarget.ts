// Where a new case's folder will be, as the new-case dialog shows it.
import type { DesktopApi } from '../../model/storageBackendStore';

export interface ChosenFolder {
  path: string;
  empty: boolean;
}

/** The last segment of a displayed path, with either separator. */
export function lastPathSegment(path: string): string {
  const segments = path.split(/[\\/]/).filter((segment) => segment !== '');
  return segments.length > 0 ? segments[segments.length - 1] : '';
}

/**
 * Without a chosen folder, the default folder for the typed name; with a
 * chosen empty folder, that folder; with a chosen folder that holds files, a
 * folder inside it named like the default one.
 */
export function caseFolderTarget(
  api: Pick<DesktopApi, 'defaultCaseFolder' | 'displayPath'>,
  name: string,
  chosen: ChosenFolder | null,
): string {
  if (chosen === null) return api.defaultCaseFolder(name);
  const folder = api.displayPath(chosen.path);
  if (chosen.empty) return folder;
  return `${folder}/${lastPathSegment(api.defaultCaseFolder(name))}`;
}
