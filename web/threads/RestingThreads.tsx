// A run of threads at rest drawn by a single shape, each as its mounted view
// draws it unselected and unfocused: its line (with the cast shadow on cork)
// outside the cards that cover it, the faint pieces of a translucent thread
// and its label. Its hit area is the threads' lines; the node's `threadAt`
// attribute names the thread under a stage point.
import type Konva from 'konva';
import { memo, useCallback, useRef } from 'react';
import { Shape } from 'react-konva';
import { FOCUS_DIM_OPACITY } from '../registry/links/focusHighlight';
import { fontFamily, type Theme } from '../ui/themes';
import type { RestingThread } from './restingThread';
import { RESTING_THREADS_NAME, restingHitWidth, restingThreadAt, type RestingThreadLookup } from './restingThreadAt';
import { labelBoxWidth } from './threadPath';
import { strokeRestingShadow, tracePieces } from './threadStroke';


interface RestingThreadsProps {
  threads: readonly RestingThread[];
  theme: Theme;
  isDimmed: (id: string) => boolean;
  onPress?: (id: string, event: Konva.KonvaEventObject<MouseEvent>) => void;
}

type Native = CanvasRenderingContext2D;

function traceLine(context: Konva.Context, thread: RestingThread): void {
  context.beginPath();
  const { path, sag, pieces } = thread;
  if (pieces !== null) {
    tracePieces(context, pieces, false, path, sag);
    return;
  }
  context.moveTo(path[0], path[1]);
  if (sag) context.quadraticCurveTo(path[2], path[3], path[4], path[5]);
  else context.lineTo(path[4], path[5]);
}

function strokeWith(native: Native, color: string, width: number): void {
  native.strokeStyle = color;
  native.lineWidth = width;
  native.stroke();
}

function drawLabel(native: Native, thread: RestingThread, font: string): void {
  const w = labelBoxWidth(thread.label);
  const { x, y } = thread.labelAt;
  native.fillStyle = '#fbf7e6';
  native.fillRect(x - w / 2, y - 12, w, 24);
  native.strokeStyle = 'rgba(0,0,0,0.25)';
  native.lineWidth = 1;
  native.strokeRect(x - w / 2, y - 12, w, 24);
  native.font = font;
  native.fillStyle = '#222';
  native.fillText(thread.label, x, y);
}

export const RestingThreads = memo(function RestingThreads({ threads, theme, isDimmed, onPress }: RestingThreadsProps) {
  const sceneFunc = useCallback(
    (context: Konva.Context) => {
      const native = context._context;
      const font = `16px ${fontFamily(theme.noteFont)}`;
      const base = native.globalAlpha;
      native.lineCap = 'round';
      native.lineJoin = 'round';
      native.setLineDash([]);
      native.textAlign = 'center';
      native.textBaseline = 'middle';
      for (const thread of threads) {
        const opacity = base * (isDimmed(thread.id) ? FOCUS_DIM_OPACITY : 1);
        native.globalAlpha = opacity;
        if (thread.showsLine) {
          if (thread.sag) strokeRestingShadow(context, () => traceLine(context, thread), thread.width, undefined);
          traceLine(context, thread);
          strokeWith(native, thread.color, thread.width);
          if (thread.faint && thread.pieces?.some((piece) => piece.inside) === true) {
            native.globalAlpha = opacity * 0.33;
            context.beginPath();
            tracePieces(context, thread.pieces, true, thread.path, thread.sag);
            strokeWith(native, thread.color, Math.max(1, thread.width * 0.7));
            native.globalAlpha = opacity;
          }
        }
        if (thread.label !== '') drawLabel(native, thread, font);
      }
      native.globalAlpha = base;
    },
    [threads, theme, isDimmed],
  );
  const hitFunc = useCallback(
    (context: Konva.Context, shape: Konva.Shape) => {
      const native = context._context;
      native.lineCap = 'round';
      native.lineJoin = 'round';
      for (const thread of threads) {
        if (!thread.showsLine) continue;
        traceLine(context, thread);
        strokeWith(native, shape.colorKey, restingHitWidth(thread));
      }
    },
    [threads],
  );
  const node = useRef<Konva.Shape>(null);
  const threadAt = useCallback<RestingThreadLookup>(
    (stagePoint) => {
      const shape = node.current;
      if (shape === null) return null;
      const point = shape.getAbsoluteTransform().copy().invert().point(stagePoint);
      // A pixel of slack: the hit canvas rounds the lines to whole pixels.
      const slack = 1 / Math.max(1e-6, Math.abs(shape.getAbsoluteScale().x));
      return restingThreadAt(threads, point, slack)?.id ?? null;
    },
    [threads],
  );
  const onMouseDown = useCallback(
    (event: Konva.KonvaEventObject<MouseEvent>) => {
      const pointer = event.target.getStage()?.getPointerPosition();
      const id = pointer ? threadAt(pointer) : null;
      if (id !== null) onPress?.(id, event);
    },
    [threadAt, onPress],
  );
  const hasLines = threads.some((thread) => thread.showsLine);
  return (
    <Shape
      name={RESTING_THREADS_NAME}
      sceneFunc={sceneFunc}
      hitFunc={hitFunc}
      listening={hasLines}
      perfectDrawEnabled={false}
      ref={node}
      threadAt={threadAt}
      onMouseDown={onMouseDown}
    />
  );
});
