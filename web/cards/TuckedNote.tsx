// A cork hanging note: the note slip tucked 12 units under the card's lower
// edge, tilted a little, with the card's shadow across its top. Its geometry
// goes to noteHeightStore, so threads from below attach to the note.
import { memo, useCallback, useEffect } from 'react';
import { Group, Rect } from 'react-konva';
import type { CardElement, FontId } from '../model/boardRecords';
import type { Theme } from '../ui/themes';
import { NoteTag } from './NoteTag';
import { setNoteHeight, tuckAngle } from './noteHeightStore';
import { NOTE_TAG_MIN_WIDTH } from './noteTagLayout';

/** How far the note reaches under the card. */
export const TUCK_DEPTH = 12;

interface TuckedNoteProps {
  el: CardElement;
  text: string;
  theme: Theme;
  /** Where the card visibly ends, in its frame. */
  top: number;
  opacity: number;
  fontId?: FontId;
}

export const TuckedNote = memo(function TuckedNote({ el, text, theme, top, opacity, fontId }: TuckedNoteProps) {
  const w = Math.max(NOTE_TAG_MIN_WIDTH, el.width);
  const angle = tuckAngle(el.id);
  const noteTop = top - TUCK_DEPTH;
  const { id } = el;
  const onHeight = useCallback(
    (height: number) => setNoteHeight(id, { top: noteTop, width: w, height, angle }),
    [id, noteTop, w, angle],
  );
  useEffect(() => () => setNoteHeight(id, null), [id]);
  return (
    <Group name="note-layer note-tucked" x={el.x} y={el.y} rotation={el.rotation} opacity={opacity}>
      <Group x={el.width / 2} y={noteTop} rotation={angle}>
        <NoteTag
          id={el.id}
          text={text}
          x={-w / 2}
          y={0}
          width={el.width}
          theme={theme}
          scale={el.fontScale ?? 1}
          fontId={fontId}
          onHeight={onHeight}
        />
        <Rect
          x={-w / 2}
          y={TUCK_DEPTH}
          width={w}
          height={14}
          fillLinearGradientStartPoint={{ x: 0, y: 0 }}
          fillLinearGradientEndPoint={{ x: 0, y: 14 }}
          fillLinearGradientColorStops={[0, 'rgba(18,8,0,0.45)', 1, 'rgba(18,8,0,0)']}
          listening={false}
        />
      </Group>
    </Group>
  );
});
