// The note of a map shape with mention suggestions; each change gives the
// note and the mention lists read from the shape's own text and the note.
import type { MapShapeNoteProps } from '../../maps/mapPanelSeams';
import { computeTextMentions } from '../mentions/computeMentions';
import { NoteField } from '../fields/NoteField';

export function MapShapeNote({ text, item, onChange, onBlur }: MapShapeNoteProps) {
  return (
    <NoteField
      note={item.note ?? ''}
      onValueChange={(note, pick) => onChange(note, computeTextMentions(text, note, item, pick))}
      onBlur={onBlur}
    />
  );
}
