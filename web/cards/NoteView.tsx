// The note card: a ruled sheet of office paper, or torn, coffee-stained
// paper on cork.
import { useMemo } from 'react';
import { Circle, Group, Line, Rect, Text } from 'react-konva';
import type { NoteElement } from '../model/boardRecords';
import { fontFamily, type Theme } from '../ui/themes';
import { fontScaleOf, noteFontSize } from './fontScale';
import { useFontsVersion } from './fontsVersion';
import { coffeeRing, paperNoteRuleYs } from './noteGeometry';
import { useDecoratedBox } from './visibleArea';
import { wrapText } from './textMetrics';
import { tornEdgePoints } from './tornEdge';
import { FAST_DRAW, shadow } from './cardLooks';

interface NoteTextProps {
  el: NoteElement;
  text: string;
  top: number;
  color: string;
  pad: number;
}

/** The note's text in its own font (never `textFont`), cut with "…" where it does not fit. */
function NoteText({ el, text, top, color, pad }: NoteTextProps) {
  const fontsVersion = useFontsVersion();
  const size = noteFontSize(el.font) * fontScaleOf(el);
  const family = fontFamily(el.font);
  const tw = Math.max(0, el.width - 2 * pad);
  // The fonts counter is a dependency: widths change once a web font arrives.
  // eslint-disable-next-line react-hooks/exhaustive-deps -- measured again once a web font arrives
  const wrapped = useMemo(() => wrapText(text, tw, family, size), [text, tw, family, size, fontsVersion]);
  return (
    <Text
      name="note-text"
      x={pad}
      y={top}
      width={tw}
      height={Math.max(0, el.height - top - 8)}
      text={wrapped}
      fontFamily={family}
      fontSize={size}
      lineHeight={1.15}
      fill={color}
      wrap="word"
      ellipsis
      listening={false}
    />
  );
}

function PaperNote({ el, text }: { el: NoteElement; text: string }) {
  const W = el.width;
  const H = el.height;
  const box = useDecoratedBox(el);
  return (
    <>
      <Rect
        width={W}
        height={H}
        fill={el.color}
        cornerRadius={3}
        stroke="rgba(15,30,50,0.10)"
        {...FAST_DRAW}
        strokeWidth={1}
        {...shadow('#0b1a2a', 8, 1, 3, 0.22)}
      />
      <Line points={[0, 34, W, 34]} stroke="#e06666" strokeWidth={1.2} opacity={0.8} listening={false} />
      {paperNoteRuleYs(H, box?.y ?? null).map((y) => (
        <Line key={y} name="note-rule" points={[8, y, W - 8, y]} stroke="#9fbce0" strokeWidth={1} opacity={0.55} listening={false} />
      ))}
      <NoteText el={el} text={text} top={38} color="#1c2738" pad={14} />
    </>
  );
}

function CorkNote({ el, text }: { el: NoteElement; text: string }) {
  const W = el.width;
  const H = el.height;
  const box = useDecoratedBox(el);
  const outline = useMemo(() => tornEdgePoints(el.id, W, H, 2.5, ['bottom'], box), [el.id, W, H, box]);
  const ring = coffeeRing(el.id, W, H);
  return (
    <>
      <Line
        points={outline}
        closed
        fill={el.color}
        {...shadow('#140800', 12, 2, 6, 0.55)}
      />
      <Line
        points={outline}
        closed
        fillRadialGradientStartPoint={{ x: W / 2, y: H / 2 }}
        fillRadialGradientStartRadius={0}
        fillRadialGradientEndPoint={{ x: W / 2, y: H / 2 }}
        fillRadialGradientEndRadius={Math.max(W, H) * 0.75}
        fillRadialGradientColorStops={[0, 'rgba(120,80,20,0)', 0.6, 'rgba(120,80,20,0.10)', 1, 'rgba(90,55,10,0.38)']}
        listening={false}
      />
      <Group x={ring.cx} y={ring.cy} listening={false}>
        <Circle radius={0.92 * ring.r} fill="rgba(120,75,25,0.10)" />
        <Circle
          radius={ring.r}
          stroke="rgba(105,62,20,0.38)"
          strokeWidth={2.5}
          dash={[2.2 * ring.r, 0.35 * ring.r]}
          rotation={ring.rotation}
        />
        <Circle x={0.9 * ring.r} y={-0.6 * ring.r} radius={0.18 * ring.r} fill="rgba(105,62,20,0.22)" />
      </Group>
      <NoteText el={el} text={text} top={28} color="#2a1b0e" pad={16} />
    </>
  );
}

/** `editing`: the inline editor lies over the note, which is drawn without text. */
export function NoteView({ el, theme, editing = false }: { el: NoteElement; theme: Theme; editing?: boolean }) {
  const text = editing ? '' : el.text;
  return theme.board.kind === 'grid' ? <PaperNote el={el} text={text} /> : <CorkNote el={el} text={text} />;
}
