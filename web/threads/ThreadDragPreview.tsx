// While a thread is dragged: the dashed thread to the cursor, the places it
// would mean something on, the target under the pointer and "Upuść tutaj".
import { useMemo } from 'react';
import { useStore } from 'zustand';
import { Circle, Group, Label, Rect, Shape, Tag, Text } from 'react-konva';
import { noteHeightStore } from '../cards/noteHeightStore';
import type { CardElement, Point } from '../model/boardRecords';
import { getOwn } from '../model/recordHelpers';
import type { Theme } from '../ui/themes';
import { elementCentre } from './anchors';
import { dropCandidates, isDropCandidate, threadEndKind } from './dropCandidates';
import type { PlacedById } from './threadCovers';
import { useThreadDragState } from './threadDragStore';
import { threadEndPoint } from './threadEndPoint';
import { threadPath } from './threadPath';
import { threadStyleStore } from './threadStyleStore';
import { windowContext } from './windowContext';

/** Under this travel in pixels a press shows no preview. */
export const PREVIEW_TRAVEL = 3;

interface ThreadDragPreviewProps {
  placedById: PlacedById;
  theme: Theme;
  accent: string;
  caseId: string;
  scale: number;
}

const outline = (el: CardElement) => ({ x: el.x, y: el.y, width: el.width, height: el.height, rotation: el.rotation });

export function ThreadDragPreview({ placedById, theme, accent, caseId, scale }: ThreadDragPreviewProps) {
  const drag = useThreadDragState((d) => d);
  const style = useStore(threadStyleStore);
  const notes = useStore(noteHeightStore);
  const start = drag === null ? undefined : placedById.get(drag.fromId);
  const fromId = drag?.fromId;
  const fromItem = drag?.fromItem;
  const startKind = useMemo(
    () => (start === undefined ? null : threadEndKind(start, fromItem, windowContext(caseId))),
    [start, fromItem, caseId],
  );
  // Once per drag, and again only when the board's elements change.
  const candidates = useMemo(
    () => (startKind === null ? null : dropCandidates(startKind, [...placedById.values()], windowContext(caseId))),
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the candidates are worked out once per drag, and again only when the board's elements change
    [startKind, fromId, fromItem, placedById, caseId],
  );
  if (drag === null || start === undefined || drag.travel < PREVIEW_TRAVEL) return null;

  const context = windowContext(caseId);
  const from = threadEndPoint(start, drag.fromItem, context, drag.cursor, getOwn(notes, start.id)).p;
  const { trace } = threadPath(from, drag.cursor, theme);
  const target = drag.targetId === null ? undefined : placedById.get(drag.targetId);
  const targetPoint =
    target !== undefined && drag.targetItem !== undefined ? threadEndPoint(target, drag.targetItem, context).p : null;
  const hasDropHere =
    target !== undefined && startKind !== null && isDropCandidate(startKind, target, drag.targetItem, context);
  let dropHereAt: Point | null = null;
  if (hasDropHere && target !== undefined) {
    if (targetPoint !== null) dropHereAt = { x: targetPoint.x, y: targetPoint.y - 24 / scale };
    else {
      const toward = drag.fromItem === undefined ? elementCentre(start) : from;
      const anchor = threadEndPoint(target, undefined, context, toward).p;
      dropHereAt = { x: anchor.x, y: anchor.y - 6 / scale };
    }
  }

  return (
    <Group listening={false}>
      <Shape
        name="string-preview"
        sceneFunc={(ctx, shape) => {
          trace(ctx);
          ctx.strokeShape(shape);
        }}
        stroke={style.color ?? theme.connection.color}
        strokeWidth={style.width ?? theme.connection.width}
        dash={[8, 6]}
        lineCap="round"
        listening={false}
      />
      {candidates?.cards.map((card) => (
        <Rect key={card.id} name="drop-candidate" {...outline(card)} stroke={accent} strokeWidth={2} dash={[8, 5]} listening={false} />
      ))}
      {candidates?.shapes.map((c) => (
        <CandidateRing key={`${c.id}:${c.item}`} kind="shape" at={c.p} accent={accent} />
      ))}
      {candidates?.pins.map((c) => (
        <CandidateRing key={`${c.id}:${c.item}`} kind="pin" at={c.p} accent={accent} />
      ))}
      {target !== undefined && targetPoint === null && (
        <Rect name="string-target" {...outline(target)} {...targetLook(accent)} />
      )}
      {targetPoint !== null && (
        <Circle name="string-target string-target-item" x={targetPoint.x} y={targetPoint.y} radius={16} {...targetLook(accent)} />
      )}
      {dropHereAt !== null && (
        <Label name="drop-here" x={dropHereAt.x} y={dropHereAt.y} scaleX={1 / scale} scaleY={1 / scale} listening={false}>
          <Tag fill={accent} cornerRadius={4} pointerDirection="down" pointerWidth={8} pointerHeight={6} />
          <Text text="Upuść tutaj" fontSize={13} fontStyle="bold" fill="#ffffff" padding={5} />
        </Label>
      )}
    </Group>
  );
}

function CandidateRing({ kind, at, accent }: { kind: 'shape' | 'pin'; at: Point; accent: string }) {
  return (
    <Circle
      name={`drop-candidate drop-candidate-${kind}`}
      x={at.x}
      y={at.y}
      radius={14}
      stroke={accent}
      strokeWidth={2}
      dash={[5, 3]}
      listening={false}
    />
  );
}

const targetLook = (accent: string) => ({
  stroke: accent,
  strokeWidth: 3,
  shadowColor: accent,
  shadowBlur: 12,
  shadowOpacity: 0.8,
  listening: false,
});
