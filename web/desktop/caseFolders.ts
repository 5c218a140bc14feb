// Where cases live in the storage folder: their folders in "quovra", or
// outside the root behind the virtual folder "~zewn", and the path check
// every case folder passes.
import { caseFolderSlug } from './caseFolderSlug';
import { escapeId } from './escapeId';

export const CASES_DIR = 'quovra';
export const EXTERNAL_PREFIX = '~zewn';
export const CASE_RECORD_FILE = 'quovra.json';

/** The entries that make up a case folder's own content, in this order. */
export const CASE_ENTRIES = [CASE_RECORD_FILE, 'tablice', 'mapy', 'osie', 'wydarzenia', 'powiazania', 'zdjecia', 'nagrania'] as const;

/** Case id → the case's folder relative to the root. */
export type CaseDirs = Map<string, string>;

/** The default folder of a case: "quovra/<slug>--<escaped start of the id>". */
export function defaultCaseDir(record: { id: string; name: string }): string {
  return `${CASES_DIR}/${caseFolderSlug(record.name)}--${escapeId(record.id.slice(0, 8))}`;
}

/** The virtual folder through which a case folder outside the root is reached. */
export function externalCaseDir(caseId: string): string {
  return `${EXTERNAL_PREFIX}/${escapeId(caseId)}`;
}

export function isExternalCaseDir(path: string): boolean {
  return path.startsWith(`${EXTERNAL_PREFIX}/`);
}

export function settingsFileName(key: string): string {
  return `${escapeId(key)}.json`;
}

// Characters Windows refuses in a name, and control characters.
// eslint-disable-next-line no-control-regex -- control characters are exactly what the pattern refuses
const UNSAFE_IN_SEGMENT = /[\\/:*?"<>|\u0000-\u001f]/;

/** The path itself when every segment is a safe folder name; otherwise it fails. */
export function checkCasePath(path: string): string {
  const safe = path.split('/').every((segment) => segment !== '' && !UNSAFE_IN_SEGMENT.test(segment) && !segment.endsWith('.'));
  if (!safe) throw new Error(`Niebezpieczna ścieżka sprawy: ${path}`);
  return path;
}

/** The case's folder, checked; a case without one fails. */
export function caseDirOf(caseDirs: CaseDirs, caseId: string): string {
  const dir = caseDirs.get(caseId);
  if (dir === undefined) throw new Error(`Brak katalogu sprawy ${caseId}`);
  return checkCasePath(dir);
}
