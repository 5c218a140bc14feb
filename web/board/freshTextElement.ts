// A note or heading just placed to be typed into: its editor opened with it.
// Escape ends that first editing as a click elsewhere does, keeping what was
// typed: the card has no earlier text to go back to. When the editing ends
// with no text, the card goes again and takes its creation's undo step and
// its "added" activity entry with it, so that an empty click leaves nothing.
import { addedElementKey } from '../model/activityDocuments';
import { forgetAddedActivity } from '../model/activityLog';
import { withoutActivity } from '../model/activityRecording';
import type { Board } from '../model/boardRecords';
import { deleteElements } from '../model/boardOps';
import { getOwn } from '../model/recordHelpers';
import { workspaceStore, type WorkspaceStore } from '../model/workspaceStore';

interface FreshText {
  boardId: string;
  elementId: string;
  /** The board as its creation's undo step stored it. */
  before: Board;
  /** The editing ended with a blank text, which was not written. */
  endedBlank: boolean;
}

let fresh: FreshText | null = null;
/** How many fresh cards have gone so far (see freshTextWentDuring). */
let wentCount = 0;

export function markFreshText(boardId: string, elementId: string, before: Board): void {
  fresh = { boardId, elementId, before, endedBlank: false };
}

function freshOf(boardId: string, elementId: string): FreshText | null {
  return fresh !== null && fresh.boardId === boardId && fresh.elementId === elementId ? fresh : null;
}

/** True while the first editing of this card, placed to be typed into, is open. */
export function isFreshText(boardId: string, elementId: string): boolean {
  return freshOf(boardId, elementId) !== null;
}

/**
 * True when the text ending the first editing of a fresh card is blank: the
 * caller writes nothing, since the card is to go when the editing closes.
 */
export function skipsBlankFreshText(boardId: string, elementId: string, text: string): boolean {
  const found = freshOf(boardId, elementId);
  if (found === null || text.trim() !== '') return false;
  found.endedBlank = true;
  return true;
}

/**
 * Ends the first editing of a fresh card. A card left blank is removed: within
 * its creation's undo step when that is still the newest step of its board,
 * else as a step of its own. True when it was removed.
 */
export function settleFreshText(boardId: string, elementId: string, workspace: WorkspaceStore = workspaceStore): boolean {
  const found = freshOf(boardId, elementId);
  if (found === null) return false;
  fresh = null;
  const state = workspace.getState();
  const element = getOwn(state.boards, boardId)?.elements.find((candidate) => candidate.id === elementId);
  if (element === undefined || (element.kind !== 'note' && element.kind !== 'heading')) return false;
  if (!found.endedBlank && element.text.trim() !== '') return false;
  const folded = state.forgetStep(boardId, found.before);
  withoutActivity(() =>
    workspace.getState().changeBoard((board) => deleteElements(board, [elementId]), { boardId, record: !folded }),
  );
  // The activity log's entry of the card's creation, when the log still holds it.
  forgetAddedActivity(addedElementKey(elementId));
  wentCount += 1;
  const { selection } = workspace.getState();
  if (selection.includes(elementId)) workspace.getState().setSelection(selection.filter((id) => id !== elementId));
  return true;
}

/**
 * Runs `end`, which ends whatever editing is open (the focus leaving it); true
 * when a fresh card left blank went with that.
 */
export function freshTextWentDuring(end: () => void): boolean {
  const before = wentCount;
  end();
  return wentCount !== before;
}
