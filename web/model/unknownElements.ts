// Elements of kinds this version does not know (written by a newer one into
// the local database) are kept in the board's `extraElements`, exactly as
// read: never drawn, selected, copied or edited, and written back with it.
import { BOARD_ELEMENT_KINDS, type Board, type BoardElementKind } from './boardRecords';

const KNOWN_KINDS: ReadonlySet<string> = new Set<BoardElementKind>(BOARD_ELEMENT_KINDS);

function isKnownElement(entry: unknown): boolean {
  if (typeof entry !== 'object' || entry === null) return false;
  const kind = (entry as { kind?: unknown }).kind;
  return typeof kind === 'string' && KNOWN_KINDS.has(kind);
}

/** The board with its elements of unknown kinds moved after its `extraElements`; the same board when it has none. */
export function setAsideUnknownElements(board: Board): Board {
  // Elements that are not a list are the board entry's to repair.
  if (!Array.isArray(board.elements)) return board;
  const elements = board.elements;
  if (elements.every(isKnownElement)) return board;
  const unknown = elements.filter((entry) => !isKnownElement(entry)) as unknown[] as Record<string, unknown>[];
  return {
    ...board,
    elements: elements.filter(isKnownElement),
    extraElements: [...(board.extraElements ?? []), ...unknown],
  };
}
