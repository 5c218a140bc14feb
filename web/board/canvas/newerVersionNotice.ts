// Boards holding elements of kinds this version does not know are announced
// once per page load.
import type { Board } from '../../model/boardRecords';

export const NEWER_VERSION_TOAST = 'Element z nowszej wersji pominięto — zostaje w pliku i nie zginie przy zapisie.';

const warned = new Set<string>();

/** True the first time in this page load that the board holds such elements. */
export function shouldWarnNewerVersion(board: Pick<Board, 'id' | 'extraElements'>): boolean {
  if ((board.extraElements?.length ?? 0) === 0 || warned.has(board.id)) return false;
  warned.add(board.id);
  return true;
}
