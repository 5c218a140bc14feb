// The minimap of the open board: the cards' outlines and the visible area in
// 160 × 100 px. Pressing or dragging on it centres the view on the board point
// under the pointer; the picture keeps the scale it had at the press until the
// pointer is let go, so it stays still while the view frame moves.
import { useMemo, useRef, useState, type PointerEvent as ReactPointerEvent } from 'react';
import type { Point } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import { useWorkspace, workspaceStore } from '../../model/workspaceStore';
import { centerViewOn, NO_INSETS } from '../../ui/canvasViewport';
import { IconButton } from '../../ui/IconButton';
import { ICON_SIZE_LIST, ICONS } from '../../ui/icons';
import { shellStore } from '../../ui/shellStore';
import {
  MINIMAP_SIZE,
  minimapShapes,
  minimapToWorld,
  minimapTransform,
  visibleWorldRect,
  worldToMinimap,
  type MinimapTransform,
} from './minimapMath';
import { minimapBottom, useMinimapVisible } from './minimapVisibility';
import { useStageSize } from './useStageSize';

/** Centres the active board's view on the board point under a minimap point. */
function centreOn(point: Point, transform: MinimapTransform): void {
  const workspace = workspaceStore.getState();
  const board = getOwn(workspace.boards, workspace.activeBoardId);
  if (!board) return;
  workspace.setViewport(centerViewOn(board.viewport, minimapToWorld(point, transform), NO_INSETS));
}

/** The pointer's place in the drawing (inside the minimap's border). */
function pointIn(event: ReactPointerEvent, drawing: SVGSVGElement | null): Point {
  const box = (drawing ?? (event.currentTarget as Element)).getBoundingClientRect();
  return { x: event.clientX - box.left, y: event.clientY - box.top };
}

const hide = () => shellStore.getState().setMinimap('off');

export function Minimap() {
  const visible = useMinimapVisible();
  const elements = useWorkspace((s) => getOwn(s.boards, s.activeBoardId)?.elements);
  const viewport = useWorkspace((s) => getOwn(s.boards, s.activeBoardId)?.viewport);
  const toastCount = useWorkspace((s) => s.toasts.length);
  const stage = useStageSize();
  const [frozen, setFrozen] = useState<MinimapTransform | null>(null);
  const drawing = useRef<SVGSVGElement | null>(null);
  // The outlines follow the elements only, not each move of the view.
  const shapes = useMemo(() => (elements && elements.length > 0 ? minimapShapes(elements) : null), [elements]);

  if (!visible || !shapes || !viewport) return null;
  const { content, path } = shapes;
  if (content === null) return null;
  const visibleArea = visibleWorldRect(viewport, stage);
  const transform = frozen ?? minimapTransform(content, visibleArea, MINIMAP_SIZE);
  const frame = worldToMinimap(visibleArea, transform);

  const press = (event: ReactPointerEvent<HTMLDivElement>) => {
    if (event.button !== 0) return;
    event.preventDefault();
    event.currentTarget.setPointerCapture?.(event.pointerId);
    setFrozen(transform);
    centreOn(pointIn(event, drawing.current), transform);
  };
  const move = (event: ReactPointerEvent<HTMLDivElement>) => {
    if (frozen) centreOn(pointIn(event, drawing.current), frozen);
  };
  const release = () => setFrozen(null);

  return (
    <div
      className="minimap"
      role="group"
      aria-label="Minimapa"
      data-testid="minimap"
      style={{ bottom: minimapBottom(toastCount) }}
      onPointerDown={press}
      onPointerMove={move}
      onPointerUp={release}
      onPointerCancel={release}
      onLostPointerCapture={release}
    >
      <svg ref={drawing} width={MINIMAP_SIZE.width} height={MINIMAP_SIZE.height} aria-hidden="true">
        <path
          className="minimap-el"
          d={path}
          transform={`translate(${transform.offset.x} ${transform.offset.y}) scale(${transform.scale})`}
        />
        <rect
          className="minimap-view"
          data-testid="minimap-view"
          x={frame.x}
          y={frame.y}
          width={frame.width}
          height={frame.height}
        />
      </svg>
      <IconButton
        className="icon-btn minimap-hide"
        icon={ICONS.close}
        size={ICON_SIZE_LIST}
        label="Ukryj minimapę"
        keys="Shift+M"
        side="top"
        onPointerDown={(event) => event.stopPropagation()}
        onClick={hide}
      />
    </div>
  );
}
