// The note of one element of the active board, written straight to the board
// through the element's live patch: one editing visit is one undo step.
import { useElementPatch } from '../livePatch';
import type { BoardElement } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import { workspaceStore } from '../../model/workspaceStore';
import { computeTextMentions, type MentionPick } from '../../registry/mentions/computeMentions';
import { NoteField } from '../../registry/fields/NoteField';

export interface ElementNoteFieldProps {
  id: string;
  note: string;
  showNote?: boolean;
}

/** The element's own text that mentions are read from beside its note. */
export function elementOwnText(element: BoardElement): string {
  if (element.kind === 'note' || element.kind === 'heading') return element.text;
  if (element.kind === 'connection') return element.label ?? '';
  return '';
}

function activeElement(id: string): BoardElement | undefined {
  const { boards, activeBoardId } = workspaceStore.getState();
  return getOwn(boards, activeBoardId)?.elements.find((element) => element.id === id);
}

export function ElementNoteField({ id, note, showNote = true }: ElementNoteFieldProps) {
  const live = useElementPatch(id);

  const writeNote = (text: string, pick?: MentionPick) => {
    const element = activeElement(id);
    if (!element) return;
    const lists = computeTextMentions(elementOwnText(element), text, element, pick);
    live.patch({ note: text, mentions: lists.mentions, places: lists.places }, true);
  };

  return (
    <>
      <NoteField note={note} onValueChange={writeNote} onBlur={() => live.endLive()} />
      {note.trim() !== '' && (
        <label className="map-check">
          <input type="checkbox" checked={showNote} onChange={(event) => live.patch({ showNote: event.target.checked })} />
          Pokaż notatkę na tablicy
        </label>
      )}
    </>
  );
}
