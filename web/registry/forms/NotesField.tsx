// The "Notatki" of a person or a place: mention suggestions insert their text;
// the record keeps no mention lists of its notes.
import { MAX_TEXT_LENGTH } from '../../model/limits';
import { MentionTextArea } from '../fields/MentionTextArea';

export function NotesField({ value, onChange }: { value: string; onChange(text: string): void }) {
  return (
    <label className="pe-field">
      Notatki
      <MentionTextArea rows={4} maxLength={MAX_TEXT_LENGTH} value={value} onValueChange={(text) => onChange(text)} />
    </label>
  );
}
