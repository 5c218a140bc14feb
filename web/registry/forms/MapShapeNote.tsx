// The note of a map shape with mention suggestions; each change gives the
// note and the mention lists read from the shape's own text and the note.
import type { AnnotationFields } from '../../model/boardRecords';
import { computeTextMentions, type MentionLists } from '../mentions/computeMentions';
import { NoteField } from '../fields/NoteField';

export interface MapShapeNoteProps {
  /** The shape's own text the mentions are read from besides the note. */
  text: string;
  item: AnnotationFields;
  onChange(note: string, mentions: MentionLists): void;
  onBlur(): void;
}

export function MapShapeNote({ text, item, onChange, onBlur }: MapShapeNoteProps) {
  return (
    <NoteField
      note={item.note ?? ''}
      onValueChange={(note, pick) => onChange(note, computeTextMentions(text, note, item, pick))}
      onBlur={onBlur}
    />
  );
}
