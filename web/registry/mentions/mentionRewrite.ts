// Carrying a rename into the texts that mention the renamed record. The board
// texts are rewritten here; maps and timelines register their own rewriter
// (registerMentionRewriter), which changes their documents without an undo
// step and rewrites the snapshots of their undo histories alike.
import type { AnnotationFields, Board } from '../../model/boardRecords';
import type { WorkspaceState } from '../../model/workspaceTypes';
import type { MentionKind, MentionTriggerChar } from './mentionGrammar';
import { renameMentionsInText } from './mentionMatching';
import { createSlot, type Slot } from '../../model/slot';

/** One rename to carry into the texts. */
export interface MentionRename {
  kind: MentionKind;
  id: string;
  trigger: MentionTriggerChar;
  oldName: string;
  newName: string;
  /** The mention names of every other record of the same kind. */
  otherNames: readonly string[];
}

export const ELEMENT_MENTION_FIELDS = ['text', 'label', 'note'] as const;
export const SHAPE_MENTION_FIELDS = ['text', 'label', 'note'] as const;
export const TIMELINE_ITEM_MENTION_FIELDS = ['title', 'description', 'note'] as const;

export function renameInText(text: string, rename: MentionRename): string {
  return renameMentionsInText(text, rename.trigger, rename.oldName, rename.newName, rename.otherNames);
}

function listsRenamed(item: AnnotationFields, rename: MentionRename): boolean {
  const ids = rename.kind === 'person' ? item.mentions : item.places;
  return Array.isArray(ids) && ids.includes(rename.id);
}

/**
 * The item with the named text fields rewritten, when its mention list holds
 * the renamed record; the item itself when nothing changed.
 */
export function rewriteMentionFields<T extends AnnotationFields>(
  item: T,
  fields: readonly string[],
  rename: MentionRename,
): T {
  if (!listsRenamed(item, rename)) return item;
  let out: T = item;
  for (const field of fields) {
    const value: unknown = (item as Record<string, unknown>)[field];
    if (typeof value !== 'string') continue;
    const next = renameInText(value, rename);
    if (next !== value) out = { ...out, [field]: next };
  }
  return out;
}

/** The items with their mentions rewritten; the same array when none changed. */
export function rewriteMentionedItems<T extends AnnotationFields>(
  items: T[],
  fields: readonly string[],
  rename: MentionRename,
): T[] {
  let out: T[] | null = null;
  items.forEach((item, index) => {
    const next = rewriteMentionFields(item, fields, rename);
    if (next === item) return;
    out ??= items.slice();
    out[index] = next;
  });
  return out ?? items;
}

/** A snapshot (or board) with its element texts rewritten; the same object when unchanged. */
export function rewriteBoardElements(board: Board, rename: MentionRename): Board {
  const elements = rewriteMentionedItems(board.elements, ELEMENT_MENTION_FIELDS, rename);
  return elements === board.elements ? board : { ...board, elements };
}

/** What the board rewriting needs of the workspace store. */
export type MentionWorkspace = {
  getState(): Pick<WorkspaceState, 'boards' | 'changeBoard' | 'setBoardDescription' | 'mapBoardHistories'>;
};

/**
 * Rewrites the element texts of every board (no undo step) and every board's
 * description, then every snapshot of every board history, so that undo
 * brings back no old name.
 */
export function rewriteBoardMentions(workspace: MentionWorkspace, rename: MentionRename): void {
  const state = workspace.getState();
  for (const board of Object.values(state.boards)) {
    if (rewriteBoardElements(board, rename) !== board) {
      state.changeBoard(
        (current) => {
          const next = rewriteBoardElements(current, rename);
          return next === current ? current : { ...next, updatedAt: Date.now() };
        },
        { boardId: board.id, record: false },
      );
    }
    if (typeof board.description === 'string') {
      const description = renameInText(board.description, rename);
      if (description !== board.description) state.setBoardDescription(board.id, description);
    }
  }
  state.mapBoardHistories((snapshot) => rewriteBoardElements(snapshot, rename));
}

export type MentionRewriter = (rename: MentionRename) => void;

const rewriters = new Map<string, Slot<MentionRewriter>>();
for (const name of ['maps', 'timelines']) rewriters.set(name, createSlot<MentionRewriter>(`registerMentionRewriter('${name}')`));

/** Registers the rewriter of a family of documents (maps, timelines) under a name. */
export function registerMentionRewriter(name: string, rewriter: MentionRewriter): () => void {
  let slot = rewriters.get(name);
  if (slot === undefined) {
    slot = createSlot<MentionRewriter>(`registerMentionRewriter('${name}')`);
    rewriters.set(name, slot);
  }
  return slot.fill(rewriter);
}

export function mentionRewriters(): MentionRewriter[] {
  return [...rewriters.values()].flatMap((slot) => slot.get() ?? []);
}
