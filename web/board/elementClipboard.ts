// The element clipboard: the cards of a board copied with the threads between
// them, held in memory for the page's life, and the marker text written to
// the system clipboard so that a later paste can tell whether it is ours.
import { appendElements, copyElements } from '../model/boardOps';
import type { BoardElement, Point } from '../model/boardRecords';
import { getOwn } from '../model/recordHelpers';
import { workspaceStore, type WorkspaceStore } from '../model/workspaceStore';

/** The board-unit shift of each repeated paste. */
export const PASTE_OFFSET = 20;

export function clipboardMarkerText(count: number): string {
  return `Morvenna: skopiowano ${count} ${count === 1 ? 'element' : 'elem.'}`;
}

const MARKER_PATTERN = /^(?:Morvenna|Quovrant): skopiowano [0-9]+ (?:element|elem\.)$/;

/** Whether the text is a marker of copied elements, from this or an older version. */
export function isClipboardMarker(text: string): boolean {
  return MARKER_PATTERN.test(text.trim());
}

export interface ElementClipboard {
  copySelection(): boolean;
  pasteElements(point?: Point): boolean;
  hasCopiedElements(): boolean;
  clearElementClipboard(): void;
  writeClipboardMarker(count: number): void;
  clipboardIsOurs(text: string): boolean;
}

export interface ElementClipboardDeps {
  workspace: WorkspaceStore;
  /** Writes text to the system clipboard; may reject or throw when refused. */
  writeText(text: string): Promise<void>;
}

function systemClipboardWrite(text: string): Promise<void> {
  const clipboard = typeof navigator === 'undefined' ? undefined : navigator.clipboard;
  if (!clipboard) return Promise.reject(new Error('no clipboard'));
  return clipboard.writeText(text);
}

/** The centre of the box spanned by the cards' stored rectangles (rotation ignored). */
function cardsCentre(cards: readonly BoardElement[]): Point {
  let left = Infinity;
  let top = Infinity;
  let right = -Infinity;
  let bottom = -Infinity;
  for (const card of cards) {
    if (card.kind === 'connection') continue;
    left = Math.min(left, card.x);
    top = Math.min(top, card.y);
    right = Math.max(right, card.x + card.width);
    bottom = Math.max(bottom, card.y + card.height);
  }
  return { x: (left + right) / 2, y: (top + bottom) / 2 };
}

export function createElementClipboard(deps: ElementClipboardDeps): ElementClipboard {
  let copiedElements: BoardElement[] = [];
  let pasteCount = 0;
  let lastMarker: string | null = null;
  let markerWrites = 0;

  const activeBoard = () => {
    const { boards, activeBoardId } = deps.workspace.getState();
    return getOwn(boards, activeBoardId);
  };

  const clipboard: ElementClipboard = {
    copySelection() {
      const board = activeBoard();
      if (!board) return false;
      const selected = new Set(deps.workspace.getState().selection);
      const cardIds = new Set(
        board.elements.filter((el) => el.kind !== 'connection' && selected.has(el.id)).map((el) => el.id),
      );
      if (cardIds.size === 0) return false;
      copiedElements = board.elements
        .filter((el) => (el.kind === 'connection' ? cardIds.has(el.fromId) && cardIds.has(el.toId) : cardIds.has(el.id)))
        .map((el) => structuredClone(el));
      pasteCount = 0;
      clipboard.writeClipboardMarker(copiedElements.length);
      return true;
    },

    pasteElements(point) {
      const board = activeBoard();
      if (copiedElements.length === 0 || !board) return false;
      pasteCount += 1;
      const cardIds = copiedElements.filter((el) => el.kind !== 'connection').map((el) => el.id);
      const offset = point ? 0 : PASTE_OFFSET * pasteCount;
      const copied = copyElements(copiedElements, cardIds, offset);
      const { newIds } = copied;
      let { copies } = copied;
      if (point) {
        const centre = cardsCentre(copiedElements);
        const dx = point.x - centre.x;
        const dy = point.y - centre.y;
        copies = copies.map((el) => (el.kind === 'connection' ? el : { ...el, x: el.x + dx, y: el.y + dy }));
      }
      const workspace = deps.workspace.getState();
      workspace.changeBoard((current) => appendElements(current, copies), { boardId: board.id });
      workspace.setSelection(newIds);
      return true;
    },

    hasCopiedElements: () => copiedElements.length > 0,

    clearElementClipboard() {
      copiedElements = [];
      pasteCount = 0;
      lastMarker = null;
      markerWrites += 1;
    },

    writeClipboardMarker(count) {
      markerWrites += 1;
      const write = markerWrites;
      lastMarker = null;
      const text = clipboardMarkerText(count);
      const remember = () => {
        if (markerWrites === write) lastMarker = text;
      };
      try {
        deps.writeText(text).then(remember, () => {});
      } catch {
        // A refused write is reported nowhere; a null marker counts as ours.
      }
    },

    clipboardIsOurs(text) {
      if (copiedElements.length === 0) return false;
      if (lastMarker === null) return true;
      if (text.trim() === '') return true;
      if (text === lastMarker) return true;
      // The system clipboard was overwritten after the copy.
      clipboard.clearElementClipboard();
      return false;
    },
  };
  return clipboard;
}

const pageClipboard = createElementClipboard({ workspace: workspaceStore, writeText: systemClipboardWrite });

export const {
  copySelection,
  pasteElements,
  hasCopiedElements,
  clearElementClipboard,
  writeClipboardMarker,
  clipboardIsOurs,
} = pageClipboard;
