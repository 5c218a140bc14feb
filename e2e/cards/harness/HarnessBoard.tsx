// A plain stage with the board's four named layers, drawing the active board
// of the workspace store through the element view, as the board canvas will.
import Konva from 'konva';
import { Fragment, memo, useEffect, useMemo, useRef, useState } from 'react';
import { Group, Layer, Rect, Stage } from 'react-konva';
import { ElementMounts } from '../../../web/cards/ElementMounts';
import type { ElementRenderContext, NoteHover, ThreadFocus } from '../../../web/cards/elementContext';
import { renderElement } from '../../../web/cards/ElementView';
import { NoteTooltip } from '../../../web/cards/NoteTooltip';
import type { CardElement } from '../../../web/model/boardRecords';
import { getOwn } from '../../../web/model/recordHelpers';
import { useWorkspace, workspaceStore } from '../../../web/model/workspaceStore';
import { setStageSize } from '../../../web/model/stageSize';
import { makeCorkTexture } from '../../../web/ui/corkTexture';
import { loadFonts, refreshCanvasText } from '../../../web/ui/fonts';
import type { Theme } from '../../../web/ui/themes';
import { useTheme } from '../../../web/ui/useTheme';

const NO_HANDLERS = {};

/**
 * One wheel notch zooms the board by 1.1 about the pointer. Like the board
 * canvas, the zoom listens to the native wheel on the canvas container, so a
 * card that keeps the wheel for itself must stop the native event.
 */
function zoomOnWheel(container: HTMLDivElement, event: WheelEvent): void {
  event.preventDefault();
  const { boards, activeBoardId, setViewport } = workspaceStore.getState();
  const board = activeBoardId !== null ? getOwn(boards, activeBoardId) : undefined;
  if (!board || event.deltaY === 0) return;
  const rect = container.getBoundingClientRect();
  const pointer = { x: event.clientX - rect.left, y: event.clientY - rect.top };
  const old = board.viewport;
  const scale = Math.min(5, Math.max(0.1, event.deltaY < 0 ? old.scale * 1.1 : old.scale / 1.1));
  const at = { x: (pointer.x - old.x) / old.scale, y: (pointer.y - old.y) / old.scale };
  setViewport({ scale, x: pointer.x - at.x * scale, y: pointer.y - at.y * scale });
}

export interface HarnessControls {
  exporting: boolean;
  presenting: boolean;
  stringFocus: ThreadFocus | null;
}

export function HarnessBoard({
  controls,
  onStage,
}: {
  controls: HarnessControls;
  onStage: (stage: Konva.Stage | null) => void;
}) {
  const { theme } = useTheme();
  const board = useWorkspace((s) => getOwn(s.boards, s.activeBoardId));
  const editingId = useWorkspace((s) => s.editingId);
  const tool = useWorkspace((s) => s.tool);
  const [hover, setHover] = useState<NoteHover | null>(null);
  const [size, setSize] = useState({ width: window.innerWidth, height: window.innerHeight });
  const stageRef = useRef<Konva.Stage>(null);
  const containerRef = useRef<HTMLDivElement>(null);
  const cork = useMemo(() => makeCorkTexture(256), []);

  // The stage reports its size to the canvas-viewport registry, as the board canvas does.
  useEffect(() => setStageSize(size.width, size.height), [size]);

  const hasBoard = board !== undefined;
  useEffect(() => {
    const node = containerRef.current;
    if (!node) return undefined;
    const onWheel = (event: WheelEvent): void => zoomOnWheel(node, event);
    node.addEventListener('wheel', onWheel, { passive: false });
    return () => node.removeEventListener('wheel', onWheel);
  }, [hasBoard]);

  useEffect(() => {
    const resize = (): void => setSize({ width: window.innerWidth, height: window.innerHeight });
    window.addEventListener('resize', resize);
    return () => window.removeEventListener('resize', resize);
  }, []);

  useEffect(() => {
    onStage(stageRef.current);
    loadFonts()
      .catch(() => undefined)
      .then(() => refreshCanvasText(stageRef.current));
    return () => onStage(null);
  }, [onStage, board?.id]);

  const boardId = board?.id ?? '';
  const caseId = board?.caseId ?? '';
  const ctx = useMemo<ElementRenderContext>(
    () => ({
      theme,
      board: { id: boardId, caseId },
      tool: controls.presenting ? 'present' : tool,
      presenting: controls.presenting,
      exporting: controls.exporting,
      spaceHeld: false,
      editingId,
      gestures: () => NO_HANDLERS,
      connectDown: () => undefined,
      onNoteHover: setHover,
      stringFocus: controls.stringFocus,
    }),
    [theme, boardId, caseId, tool, editingId, controls],
  );

  if (!board) return <p className="harness-empty">Brak tablicy</p>;
  const viewport = board.viewport;
  const elements = board.elements
    .filter((element): element is CardElement => element.kind !== 'connection')
    .sort((a, b) => a.z - b.z);
  return (
    <div ref={containerRef} data-testid="board-canvas" className="board-canvas" style={{ position: 'relative', width: size.width, height: size.height }}>
      <Stage
        ref={stageRef}
        width={size.width}
        height={size.height}
        x={viewport.x}
        y={viewport.y}
        scaleX={viewport.scale}
        scaleY={viewport.scale}
      >
        <Layer name="background-layer" listening={false}>
          {theme.board.kind === 'cork' ? (
            <Rect x={-4000} y={-4000} width={12000} height={12000} fillPatternImage={cork as unknown as HTMLImageElement} />
          ) : (
            <Rect x={-4000} y={-4000} width={12000} height={12000} fill={theme.board.background} />
          )}
        </Layer>
        <Layer name="elements-layer" listening={!controls.exporting}>
          {elements.map((element) => (
            <Fragment key={element.id}>
              {renderElement(element, ctx)}
              <ElementMount element={element} theme={theme} />
            </Fragment>
          ))}
        </Layer>
        <Layer name="ui-layer" listening={!controls.exporting} />
        {controls.exporting && <Layer name="export-layer" listening={false} />}
      </Stage>
      {!controls.exporting && <NoteTooltip hover={hover} viewport={viewport} />}
    </div>
  );
}

const ElementMount = memo(function ElementMount({ element, theme }: { element: CardElement; theme: Theme }) {
  return (
    <Group name="mount" listening={false}>
      <ElementMounts el={element} theme={theme} />
    </Group>
  );
});
