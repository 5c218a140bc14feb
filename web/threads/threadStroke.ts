// Tracing and stroking a thread's line on a canvas context: its pieces
// outside (or inside) the cards that cover it, and the shadow it casts at rest.
import type { Context } from 'konva/lib/Context';
import type { ThreadPiece } from './splitThreadByCovers';
import { subCurve } from './threadPath';

export type Tracer = Pick<Context, 'moveTo' | 'lineTo' | 'closePath'>;

function tracePolyline(context: Tracer, pts: readonly number[]): void {
  context.moveTo(pts[0], pts[1]);
  for (let i = 2; i < pts.length; i += 2) context.lineTo(pts[i], pts[i + 1]);
}

/**
 * The chosen pieces of the path. A hanging path's pieces are traced as the
 * exact parts of its curve: the canvas blurs a curve's shadow far faster than
 * that of a polyline of many points.
 */
export function tracePieces(
  context: Tracer & Pick<Context, 'quadraticCurveTo'>,
  pieces: readonly ThreadPiece[],
  inside: boolean,
  path: readonly number[],
  sag: boolean,
): void {
  for (const piece of pieces) {
    if (piece.inside !== inside) continue;
    if (!sag) {
      tracePolyline(context, piece.pts);
      continue;
    }
    const [x0, y0, cx, cy, x1, y1] = subCurve(path, piece.t0, piece.t1);
    context.moveTo(x0, y0);
    context.quadraticCurveTo(cx, cy, x1, y1);
  }
}

/**
 * The shadow a hanging thread casts at rest (#000 at 0.35, blur 4, offset
 * (2, 4)), drawn as three unblurred strokes that fade outwards: extra width
 * and opacity of each. A blurred canvas shadow costs the software renderer
 * milliseconds per long curve, and every hanging thread casts one.
 */
const RESTING_SHADOW: readonly (readonly [number, number])[] = [
  [4, 0.04],
  [2, 0.07],
  [0, 0.1],
];
const RESTING_SHADOW_OFFSET = { x: 2, y: 4 };

type StrokeContext = Pick<Context, 'save' | 'restore' | 'translate' | 'setAttr' | 'setLineDash' | 'stroke'>;

export function strokeRestingShadow(context: StrokeContext, trace: () => void, width: number, dash: number[] | undefined): void {
  context.save();
  context.translate(RESTING_SHADOW_OFFSET.x, RESTING_SHADOW_OFFSET.y);
  trace();
  context.setAttr('lineCap', 'round');
  context.setAttr('lineJoin', 'round');
  context.setLineDash(dash ?? []);
  for (const [extra, alpha] of RESTING_SHADOW) {
    context.setAttr('lineWidth', width + extra);
    context.setAttr('strokeStyle', `rgba(0,0,0,${alpha})`);
    context.stroke();
  }
  context.restore();
}

