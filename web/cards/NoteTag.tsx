// A note slip: the element's note on a strip of paper, six lines at most
// until a click expands it to its full height.
import type Konva from 'konva';
import { memo, useEffect, useMemo, useRef, useState } from 'react';
import { Group, Line, Rect, Text } from 'react-konva';
import type { FontId } from '../model/boardRecords';
import type { Theme } from '../ui/themes';
import { requestBoardFonts, useFontsVersion } from './fontsVersion';
import { NOTE_TAG_LINE_HEIGHT, noteTagMetrics, noteTagSize } from './noteTagLayout';
import { wrapText } from './textMetrics';
import { tornEdgePoints } from './tornEdge';
import { wrappedTextHeight } from './wrappedTextHeight';
import { pressableHandlers } from './canvasPointer';
import { FAST_DRAW, shadow } from './cardLooks';

interface NoteTagProps {
  id: string;
  text: string;
  x: number;
  y: number;
  width: number;
  theme: Theme;
  scale?: number;
  fontId?: FontId;
  onHeight?: (height: number) => void;
}

/** The text's full height, kept when a new measurement differs by less than 0.5. */
function useSteadyHeight(measured: number): number {
  const kept = useRef(measured);
  if (Math.abs(measured - kept.current) >= 0.5) kept.current = measured;
  return kept.current;
}

export const NoteTag = memo(function NoteTag({ id, text, x, y, width, theme, scale = 1, fontId, onHeight }: NoteTagProps) {
  const fontsVersion = useFontsVersion();
  useEffect(requestBoardFonts, []);
  const [expanded, setExpanded] = useState(false);
  const metrics = noteTagMetrics(width, theme, scale, fontId);
  const { paper, w, tw, size, family } = metrics;
  const wrapped = useMemo(
    () => wrapText(text, tw, family, size),
    // eslint-disable-next-line react-hooks/exhaustive-deps -- widths change once a web font arrives
    [text, tw, family, size, fontsVersion],
  );
  const measured = useMemo(
    () => wrappedTextHeight({ text: wrapped, width: tw, fontFamily: family, fontSize: size, lineHeight: NOTE_TAG_LINE_HEIGHT }),
    // eslint-disable-next-line react-hooks/exhaustive-deps -- heights change once a web font arrives
    [wrapped, tw, family, size, fontsVersion],
  );
  const f = useSteadyHeight(measured);
  const { overflow, shown, height } = noteTagSize(f, expanded, metrics);
  const responds = overflow || expanded;

  useEffect(() => {
    onHeight?.(height);
  }, [height, onHeight]);

  const toggle = (event: Konva.KonvaEventObject<MouseEvent | TouchEvent>): void => {
    if ('button' in event.evt && event.evt.button !== 0) return;
    event.cancelBubble = true;
    setExpanded((value) => !value);
  };

  return (
    <Group
      id={`note-tag-${id}`}
      name="note-tag"
      x={x}
      y={y}
      listening={responds}
      {...pressableHandlers}
      onClick={toggle}
      onTap={toggle}
    >
      {paper ? (
        <>
          <Rect
            width={w}
            height={height}
            fill="#ffffff"
            stroke="rgba(15,30,50,0.22)"
            {...FAST_DRAW}
            strokeWidth={1}
            cornerRadius={3}
            {...shadow('#0b1a2a', 6, 1, 2, 0.2)}
          />
          <Rect width={4} height={height} fill="#2f6fb5" cornerRadius={[3, 0, 0, 3]} />
        </>
      ) : (
        <>
          <Line
            points={tornEdgePoints(id, w, height, 2, ['bottom'])}
            closed
            fill="#efe3b8"
            {...shadow('#140800', 8, 2, 4, 0.45)}
          />
          <Rect
            name="note-tape"
            x={w / 2 - 28}
            y={-7}
            width={56}
            height={14}
            rotation={-2}
            fill="rgba(222,210,170,0.8)"
            stroke="rgba(120,100,50,0.35)"
            {...FAST_DRAW}
            strokeWidth={1}
            listening={false}
          />
        </>
      )}
      <Text
        name="note-tag-text"
        x={paper ? 11 : 8}
        y={paper ? 8 : 11}
        width={tw}
        height={shown}
        text={wrapped}
        fontFamily={family}
        fontSize={size}
        lineHeight={NOTE_TAG_LINE_HEIGHT}
        fill="#1f2a37"
        wrap="word"
        ellipsis={!expanded}
      />
    </Group>
  );
});
