/**
 * A path as the user reads it: a Windows path (drive letter, colon and
 * backslash, or two backslashes) is shown with backslashes only, because the
 * page joins its relative parts with "/"; any other path is left as it is.
 */
export function displayPath(path: string): string {
  if (/^[A-Za-z]:\\/.test(path) || path.startsWith('\\\\')) return path.replaceAll('/', '\\');
  return path;
}
