// The "Notatka" text of any item, with mention suggestions. The focus helper
// of the properties panel finds it by its accessible name.
import type { FocusEvent } from 'react';
import { MAX_TEXT_LENGTH } from '../../model/limits';
import type { MentionPick } from '../mentions/computeMentions';
import { MentionTextArea } from './MentionTextArea';

export interface NoteFieldProps {
  note: string;
  /** The new note, and the pick of a taken suggestion. */
  onValueChange(note: string, pick?: MentionPick): void;
  onBlur?(event: FocusEvent<HTMLTextAreaElement>): void;
}

export function NoteField({ note, onValueChange, onBlur }: NoteFieldProps) {
  return (
    <label>
      Notatka
      <MentionTextArea
        aria-label="Notatka"
        rows={3}
        maxLength={MAX_TEXT_LENGTH}
        value={note}
        onValueChange={(text, _personId, pick) => onValueChange(text, pick)}
        onBlur={onBlur}
      />
    </label>
  );
}
