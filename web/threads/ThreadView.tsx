// One thread on the canvas: its line (cut where cards cover it), the faint
// pieces over cards, the part inside a map or timeline window, its label and
// its note.
import type Konva from 'konva';
import type { Context } from 'konva/lib/Context';
import { memo, useMemo } from 'react';
import { Group, Rect, Shape, Text } from 'react-konva';
import type { ConnectionElement, Point } from '../model/boardRecords';
import type { NoteHover } from '../cards/elementContext';
import { NoteBadge } from '../cards/NoteBadge';
import { NoteTag } from '../cards/NoteTag';
import { FOCUS_DIM_OPACITY, type FocusHighlight } from '../registry/links/focusHighlight';
import { fontFamily, type Theme } from '../ui/themes';
import { curveMidpoint } from './threadCurves';
import { splitThreadByCovers } from './splitThreadByCovers';
import { labelBoxWidth, threadPath } from './threadPath';
import { strokeRestingShadow, tracePieces, type Tracer } from './threadStroke';

export const SELECTED_THREAD_GLOW = '#35a7ff';
const DASH = [10, 8];

/** `line`: the line alone (under the cards); `decor`: label, note and the part inside windows; `all`: everything. */
export type ThreadPart = 'line' | 'decor' | 'all';

type Polygon = readonly Point[];

export interface ThreadViewProps {
  el: ConnectionElement;
  from: Point;
  to: Point;
  dashed: boolean;
  theme: Theme;
  selected: boolean;
  onSelect?: () => void;
  /** Offered every left press first; true when it started a thread drag. */
  onPress?: (event: Konva.KonvaEventObject<MouseEvent>) => boolean;
  onNoteHover?: (hover: NoteHover | null) => void;
  focus: FocusHighlight;
  accent: string;
  part: ThreadPart;
  /** Content rectangles of the windows the thread reaches into. */
  clip?: readonly Polygon[];
  /** Cards lying over those windows. */
  clipHoles?: readonly Polygon[];
  /** Where the line is left out, or drawn faint. */
  holes?: readonly Polygon[];
  faint: boolean;
  emphasis: boolean;
}

function tracePolygon(context: Tracer, polygon: Polygon, reversed = false): void {
  const points = reversed ? [...polygon].reverse() : polygon;
  context.moveTo(points[0].x, points[0].y);
  for (let i = 1; i < points.length; i += 1) context.lineTo(points[i].x, points[i].y);
  context.closePath();
}

/**
 * Limits the drawing to the path's box widened by `margin`. The canvas draws
 * a blurred shadow through a layer as large as the clip; without this every
 * hanging thread would blur the whole canvas.
 */
function clipToPath(context: Pick<Context, 'beginPath' | 'rect' | 'clip'>, path: readonly number[], margin: number): void {
  const xs = [path[0], path[2], path[4]];
  const ys = [path[1], path[3], path[5]];
  const x = Math.min(...xs) - margin;
  const y = Math.min(...ys) - margin;
  context.beginPath();
  context.rect(x, y, Math.max(...xs) + margin - x, Math.max(...ys) + margin - y);
  context.clip();
}

interface Look {
  opacity: number;
  stroke: string;
  width: number;
}

function shadowOf(el: ConnectionElement, selected: boolean, related: boolean, emphasis: boolean, accent: string) {
  const lit = selected || related;
  const blur = selected ? 14 : related ? 12 : 10;
  const opacity = lit ? 0.95 : emphasis ? 0.9 : 0;
  if (opacity === 0) return { shadowEnabled: false };
  const calm = lit || emphasis;
  return {
    shadowColor: selected ? SELECTED_THREAD_GLOW : related ? accent : emphasis ? el.color : '#000',
    shadowBlur: blur,
    shadowOpacity: opacity,
    shadowOffsetX: calm ? 0 : 2,
    shadowOffsetY: calm ? 0 : 4,
  };
}

export const ThreadView = memo(function ThreadView(props: ThreadViewProps) {
  const { el, from, to, dashed, theme, selected, onSelect, onPress, onNoteHover, focus, accent, part } = props;
  const { clip, clipHoles, holes, faint, emphasis } = props;
  const related = focus === 'related';
  const opacity = focus === 'dim' ? FOCUS_DIM_OPACITY : 1;
  const W = el.width ?? theme.connection.width;
  const sagStyle = theme.connection.style;
  // The path follows the end coordinates and the theme's thread style only.
  const { path, sag, trace } = useMemo(
    () => threadPath(from, to, theme),
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the path follows the end coordinates and the theme's thread style only
    [from.x, from.y, to.x, to.y, sagStyle],
  );
  const pieces = useMemo(
    () => (holes !== undefined && holes.length > 0 ? splitThreadByCovers(path, sag, holes) : null),
    [path, sag, holes],
  );
  const look: Look = { opacity, stroke: related && !selected ? accent : el.color, width: selected ? W + 1.5 : W };
  const E = curveMidpoint(path);
  const dash = dashed ? DASH : undefined;
  const lineWidth = selected || emphasis ? W + 1.5 : W;
  const isResting = sag && !selected && !related && !emphasis;
  const shadow = shadowOf(el, selected, related, emphasis, accent);
  // The clip only bounds the blur of a shadow; a plain stroke needs none.
  const castsShadow = shadow.shadowEnabled !== false;
  /** The line outside the holes: the whole path, or its pieces outside. */
  const traceLine = (context: Context): void => {
    if (pieces === null) trace(context);
    else {
      context.beginPath();
      tracePieces(context, pieces, false, path, sag);
    }
  };

  const onMouseDown = (event: Konva.KonvaEventObject<MouseEvent>): void => {
    if (event.evt.button !== 0) return;
    event.cancelBubble = true;
    if (!(onPress?.(event) ?? false)) onSelect?.();
  };

  const showsLine = part !== 'decor';
  const showsDecor = part !== 'line';
  const hasInside = pieces?.some((piece) => piece.inside) === true;
  const note = (el.note ?? '').trim();

  return (
    <>
      {showsLine && (
        <Shape
          name="board-connection"
          id={el.id}
          sceneFunc={(context, shape) => {
            if (isResting) strokeRestingShadow(context, () => traceLine(context), lineWidth, dash);
            else if (castsShadow) clipToPath(context, path, W + 40);
            traceLine(context);
            context.strokeShape(shape);
          }}
          hitFunc={(context, shape) => {
            traceLine(context);
            context.strokeShape(shape);
          }}
          opacity={opacity}
          stroke={look.stroke}
          strokeWidth={lineWidth}
          lineCap="round"
          lineJoin="round"
          dash={dash}
          hitStrokeWidth={Math.max(12, W + 6)}
          {...shadow}
          onMouseDown={onMouseDown}
        />
      )}
      {showsLine && faint && hasInside && (
        <Shape
          name="connection-faint"
          listening={false}
          sceneFunc={(context, shape) => {
            context.beginPath();
            tracePieces(context, pieces!, true, path, sag);
            context.strokeShape(shape);
          }}
          opacity={opacity * 0.33}
          stroke={look.stroke}
          strokeWidth={Math.max(1, look.width * 0.7)}
          lineCap="round"
          lineJoin="round"
          dash={dash}
        />
      )}
      {showsDecor && clip !== undefined && clip.length > 0 && (
        <WindowPart clip={clip} clipHoles={clipHoles} look={look} dash={dash} trace={trace} />
      )}
      {showsDecor && el.label !== '' && <ThreadLabel at={E} label={el.label} opacity={opacity} theme={theme} />}
      {showsDecor && note !== '' && el.showNote !== false && (
        <Group opacity={opacity}>
          <NoteTag id={el.id} text={el.note ?? ''} x={E.x - 80} y={E.y + 18} width={160} theme={theme} />
        </Group>
      )}
      {showsDecor && note !== '' && el.showNote === false && onNoteHover !== undefined && (
        <NoteBadge text={el.note ?? ''} x={E.x - 10} y={E.y - 40} worldAt={() => ({ x: E.x, y: E.y - 16 })} onHover={onNoteHover} />
      )}
    </>
  );
});

interface WindowPartProps {
  clip: readonly Polygon[];
  clipHoles?: readonly Polygon[];
  look: Look;
  dash?: number[];
  trace: (context: Context) => void;
}

/** The whole path, visible only over the window content and not under the cards lying on the window. */
function WindowPart({ clip, clipHoles, look, dash, trace }: WindowPartProps) {
  const line = (
    <Shape
      sceneFunc={(context, shape) => {
        trace(context);
        context.strokeShape(shape);
      }}
      opacity={look.opacity}
      stroke={look.stroke}
      strokeWidth={look.width}
      lineCap="round"
      lineJoin="round"
      dash={dash}
    />
  );
  const holes = clipHoles ?? [];
  let inner = line;
  if (holes.length > 0) {
    const all = [...clip, ...holes].flat();
    const x0 = Math.min(...all.map((p) => p.x)) - 10;
    const y0 = Math.min(...all.map((p) => p.y)) - 10;
    const x1 = Math.max(...all.map((p) => p.x)) + 10;
    const y1 = Math.max(...all.map((p) => p.y)) + 10;
    inner = (
      <Group
        clipFunc={(context) => {
          context.rect(x0, y0, x1 - x0, y1 - y0);
          for (const hole of holes) tracePolygon(context, hole, true);
        }}
      >
        {line}
      </Group>
    );
  }
  return (
    <Group
      name="connection-in-window"
      listening={false}
      clipFunc={(context) => {
        for (const polygon of clip) tracePolygon(context, polygon);
      }}
    >
      {inner}
    </Group>
  );
}

function ThreadLabel({ at, label, opacity, theme }: { at: Point; label: string; opacity: number; theme: Theme }) {
  const w = labelBoxWidth(label);
  return (
    <Group x={at.x} y={at.y} opacity={opacity} listening={false}>
      <Rect
        x={-w / 2}
        y={-12}
        width={w}
        height={24}
        fill="#fbf7e6"
        stroke="rgba(0,0,0,0.25)"
        strokeWidth={1}
        cornerRadius={2}
        shadowColor="#000"
        shadowBlur={3}
        shadowOpacity={0.25}
        shadowOffsetX={1}
        shadowOffsetY={2}
        perfectDrawEnabled={false}
        shadowForStrokeEnabled={false}
      />
      <Text
        x={-w / 2}
        y={-12}
        width={w}
        height={24}
        text={label}
        align="center"
        verticalAlign="middle"
        fontFamily={fontFamily(theme.noteFont)}
        fontSize={16}
        fill="#222"
      />
    </Group>
  );
}
