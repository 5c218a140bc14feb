// The interactive canvas of the active board: the stage with its four named
// layers, pan and zoom of the board's view, the pointer road from a press to
// a committed change, selection, dragging and the transformer, the wheel,
// drops and the cursor. Only the cards near the view are mounted; pan and
// zoom move a picture of the cards and commit the view when they end.
import Konva from 'konva';
import { memo, useCallback, useContext, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { Layer, Rect, Stage } from 'react-konva';
import type { ElementRenderContext, NoteHover } from '../../cards/elementContext';
import { renderElement } from '../../cards/ElementView';
import { NoteTooltip } from '../../cards/NoteTooltip';
import { setVisibleArea } from '../../cards/visibleArea';
import { takeFitOnOpen } from '../../model/boardEntry';
import type { Board, CardElement } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import { setStageSize } from '../../model/stageSize';
import { useWorkspace, workspaceStore } from '../../model/workspaceStore';
import { loadFonts, refreshCanvasText } from '../../ui/fonts';
import { usePresenting } from '../presentation/presentationStore';
import type { Theme } from '../../ui/themes';
import { useAccentColor } from '../../ui/useAccentColor';
import { useElementSize } from '../../ui/useElementSize';
import { useSpaceHeld } from '../../ui/useSpaceHeld';
import { useTheme } from '../../ui/useTheme';
import { ConnectHighlight } from '../../threads/ConnectHighlight';
import { ElementMount } from '../../threads/ElementMount';
import { canDragFromItem, itemUnderPointer } from '../../threads/hitTest';
import { renderThreads } from '../../threads/renderThreads';
import { useItemHover } from '../../threads/threadDragStore';
import { setThreadStart, useThreadStart } from '../../threads/threadStartStore';
import { ThreadUi, type ThreadUiProps } from '../../threads/ThreadUi';
import { useThreadDrag, type ConnectDown } from '../../threads/useThreadDrag';
import { useThreadScene } from '../../threads/useThreadScene';
import { setLastPointer } from '../insertionPoint';
import { onBoardContextMenu } from '../menus/onBoardContextMenu';
import { cancelPngExport, usePngExportMode } from '../pngExportMode';
import { BoardBackground } from './BoardBackground';
import { BoardStageContext } from './BoardStageContext';
import { PanningContext } from './PanningContext';
import { boardTile } from './boardTiles';
import { canvasCursor } from './canvasCursor';
import { dropOnBoard } from './canvasDrop';
import { boundingRect, cullCards, cullThreads, idsMeeting, viewRect } from './cullCards';
import { NEWER_VERSION_TOAST, shouldWarnNewerVersion } from './newerVersionNotice';
import { SelectionTransformer } from './SelectionTransformer';
import { useBoardWheel } from './useBoardWheel';
import { useElementGestures } from './useElementGestures';
import { canvasPoint, usePointerOperations } from './usePointerOperations';
import { useMountedElements } from './useMountedElements';
import { useSortedCards } from './useSortedCards';
import { useFarPass, useFarThreadRules, useWholeThreads } from './useFarThreads';
import { useThreadToolEscape } from './useThreadToolEscape';
import { FarCards } from './FarCards';
import { farRuns } from './farRuns';
import { FarStudio } from './FarStudio';
import { useFarView } from './useFarView';
import { SNAPSHOT_MARGIN, ViewGesture } from './viewGesture';
import { SelectedWindowHandle } from '../windowMove/SelectedWindowHandle';
import { QuickActionsBar } from '../quickActions/QuickActionsBar';
import { BoardPartBoundary } from '../BoardPartBoundary';
import { fitAllElements } from '../boardFit';
import { CardErrorBoundary } from './CardErrorBoundary';
import { ExportRegions } from '../../exchange/ExportRegions';
import { PngExportBar } from '../../exchange/PngExportBar';
import { StageErrorBoundary } from './StageErrorBoundary';

// A middle-button press pans the board; it must never drag a card.
Konva.dragButtons = [0];

/** Presses move a card only after this many pixels. */
const DRAG_DISTANCE = 3;
const MARQUEE_FILL = { grid: 'rgba(47,111,181,0.10)', cork: 'rgba(227,155,60,0.12)' } as const;

const NO_SELECTION: readonly string[] = [];

export function BoardCanvas() {
  const board = useWorkspace((s) => getOwn(s.boards, s.activeBoardId));
  const container = useRef<HTMLDivElement>(null);
  // The container's size is the stage's, and the rest of the page hears of it.
  const size = useElementSize(container, setStageSize);
  const { theme } = useTheme();
  const spaceHeld = useSpaceHeld(container);
  const presenting = usePresenting();
  const exportMode = usePngExportMode();
  const tool = useWorkspace((s) => s.tool);
  const [panning, setPanning] = useState(false);
  const [noteHover, setNoteHover] = useState<NoteHover | null>(null);
  const itemHovered = useItemHover() !== null;
  const stage = useRef<Konva.Stage>(null);
  // Window items are followed for their ring and the cursor while threads may be started from them.
  const tracksItems = !exportMode.active && !presenting && (tool === 'select' || tool === 'connection');
  const connectDown = useThreadDrag(stage, board?.id ?? null, tracksItems);

  const sizeRef = useRef(size);
  sizeRef.current = size;
  const tileRef = useRef(theme);
  tileRef.current = theme;
  const view = useMemo(
    () =>
      new ViewGesture(
        {
          stage: () => stage.current,
          size: () => sizeRef.current,
          tileSize: () => boardTile(tileRef.current).width,
          commit: (viewport) => workspaceStore.getState().setViewport(viewport),
        },
        board?.viewport ?? { x: 0, y: 0, scale: 1 },
      ),
    // One controller per canvas.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [],
  );
  useEffect(() => () => view.dispose(), [view]);

  const presentingRef = useRef(presenting);
  presentingRef.current = presenting;
  const marquee = useRef<Konva.Rect>(null);
  const region = useRef<Konva.Rect>(null);
  const clearNoteHover = useCallback(() => setNoteHover(null), []);
  const { onStageMouseDown, isPanning } = usePointerOperations({
    container,
    view,
    spaceHeld: spaceHeld.current,
    presenting: presentingRef,
    marquee,
    region,
    setPanning,
    clearNoteHover,
  });
  useBoardWheel(container, view, isPanning);

  const boardId = board?.id ?? null;
  // Entering the canvas or another board leaves the export mode and hides the note.
  useEffect(() => {
    cancelPngExport();
    setNoteHover(null);
  }, [boardId]);

  useEffect(() => {
    if (!exportMode.active) return;
    const state = workspaceStore.getState();
    state.setEditingId(null);
    state.setTool('select');
  }, [exportMode.active]);

  useThreadToolEscape(tool, setThreadStart);

  const hasExtra = (board?.extraElements?.length ?? 0) > 0;
  useEffect(() => {
    const state = workspaceStore.getState();
    const current = getOwn(state.boards, boardId);
    if (current && hasExtra && shouldWarnNewerVersion(current)) state.toast('info', NEWER_VERSION_TOAST);
  }, [boardId, hasExtra]);

  const cursor = canvasCursor({ panning, spaceHeld: spaceHeld.held, exporting: exportMode.active, tool, itemHovered });
  const showStage = board !== undefined && size.width > 0;

  // A board whose stored view could not be used opens fitted to its cards, in memory only.
  useEffect(() => {
    if (showStage && boardId !== null && takeFitOnOpen(boardId)) fitAllElements(workspaceStore, { save: false });
  }, [showStage, boardId]);

  // A failure inside the stage is raised here, where the board's error boundary catches it.
  const [stageError, setStageError] = useState<{ error: unknown } | null>(null);
  const onStageError = useCallback((error: unknown) => setStageError({ error }), []);
  if (stageError !== null) throw stageError.error;

  return (
    <div
      ref={container}
      className="board-canvas"
      data-testid="board-canvas"
      style={{ cursor }}
      onMouseDown={(event) => {
        // The middle button pans; the page must not start scrolling.
        if (event.button === 1) event.preventDefault();
      }}
      onMouseMove={(event) => setLastPointer(canvasPoint(container.current, event))}
      onMouseLeave={() => setLastPointer(null)}
      onContextMenu={(event) => onBoardContextMenu(event.nativeEvent, stage.current)}
      onDragOver={(event) => {
        event.preventDefault();
      }}
      onDrop={(event) => {
        event.preventDefault();
        if (presentingRef.current) return;
        dropOnBoard(event.dataTransfer, canvasPoint(container.current, event), view.current());
      }}
    >
      <BoardStageContext.Provider value={stage}>
        <PanningContext.Provider value={panning}>
          {showStage && (
            <BoardStage
              board={board}
              stage={stage}
              view={view}
              size={size}
              theme={theme}
              tool={tool}
              presenting={presenting}
              exporting={exportMode.active}
              exportRegions={exportMode.regions}
              exportBusy={exportMode.busy}
              spaceHeld={spaceHeld.held}
              onNoteHover={setNoteHover}
              onStageMouseDown={onStageMouseDown}
              connectDown={connectDown}
              marquee={marquee}
              region={region}
              onError={onStageError}
            />
          )}
        </PanningContext.Provider>
      </BoardStageContext.Provider>
      {showStage && !exportMode.active && <NoteTooltip hover={noteHover} viewport={board.viewport} />}
      {showStage && (
        <BoardPartBoundary name="pasek szybkich działań">
          <QuickActionsBar
            board={board}
            size={size}
            theme={theme.id}
            hidden={panning || exportMode.active || presenting}
            connectDown={connectDown}
          />
        </BoardPartBoundary>
      )}
      {showStage && exportMode.active && <PngExportBar stage={stage} />}
      {showStage && (
        <SelectedWindowHandle
          board={board}
          theme={theme.id}
          area={size}
          hidden={panning || exportMode.active || presenting}
        />
      )}
    </div>
  );
}

interface BoardStageProps {
  board: Board;
  stage: React.RefObject<Konva.Stage | null>;
  view: ViewGesture;
  size: { width: number; height: number };
  theme: Theme;
  tool: ElementRenderContext['tool'];
  presenting: boolean;
  exporting: boolean;
  exportRegions: readonly { x: number; y: number; width: number; height: number }[];
  /** A PNG export is rendering the regions. */
  exportBusy: boolean;
  spaceHeld: boolean;
  onNoteHover: (hover: NoteHover | null) => void;
  onStageMouseDown: (event: Konva.KonvaEventObject<MouseEvent>) => void;
  connectDown: ConnectDown;
  marquee: React.RefObject<Konva.Rect | null>;
  region: React.RefObject<Konva.Rect | null>;
  /** A failure while drawing the stage, outside any one card. */
  onError: (error: unknown) => void;
}

/** The thread pieces of the interface layer, which also follow whether the board is being panned. */
function CanvasThreadUi(props: Omit<ThreadUiProps, 'panning'>) {
  const panning = useContext(PanningContext);
  return <ThreadUi {...props} panning={panning} />;
}

/** A card mounted in full, with what holds it on the board. */
function renderCard(card: CardElement, ctx: ElementRenderContext) {
  return (
    <CardErrorBoundary key={card.id} el={card} ctx={ctx}>
      {renderElement(card, ctx)}
      <ElementMount el={card} theme={ctx.theme} />
    </CardErrorBoundary>
  );
}

// Memoised: a pan's start and end change nothing it draws.
const BoardStage = memo(function BoardStage(props: BoardStageProps) {
  const { board, stage, view, size, theme, tool, presenting, exporting, spaceHeld, onNoteHover } = props;
  const { connectDown } = props;
  const selection = useWorkspace((s) => s.selection);
  const editingId = useWorkspace((s) => s.editingId);
  const [firstEnd] = useThreadStart();
  const accent = useAccentColor();
  const viewport = board.viewport;
  const cards = useSortedCards(board.elements);

  // The committed view has been rendered: the real cards may come back.
  useLayoutEffect(() => view.sync(viewport), [view, viewport]);

  const elementsLayer = useRef<Konva.Layer>(null);
  useEffect(() => {
    view.watch(elementsLayer.current);
  }, [view]);

  // The board fonts arrive after the first layout: measure every text again once they are there.
  useEffect(() => {
    let live = true;
    loadFonts()
      .catch(() => undefined)
      .then(() => {
        if (live) refreshCanvasText(stage.current);
      });
    return () => {
      live = false;
    };
  }, [stage]);

  // In PNG export mode nothing counts as selected: the image never shows the selected look.
  const drawnSelection = exporting ? NO_SELECTION : selection;
  const { placedById, below, above, stringFocus } = useThreadScene({
    elements: board.elements,
    selection: drawnSelection,
    exporting,
    presenting,
  });

  // A press on an item inside a window starts a thread from it, unless the press moves a selection.
  const pressState = useRef({ tool, spaceHeld, exporting, editing: editingId !== null });
  pressState.current = { tool, spaceHeld, exporting, editing: editingId !== null };
  const itemDragTest = useCallback(
    (id: string, event: Konva.KonvaEventObject<MouseEvent>): boolean => {
      const { selection: current } = workspaceStore.getState();
      return canDragFromItem({ ...pressState.current, selection: current, id }) && connectDown(id, event, 'item');
    },
    [connectDown],
  );
  // A press on a thread lying over a window item starts a thread from the item instead of selecting the thread.
  const itemPress = useCallback(
    (_threadId: string, event: Konva.KonvaEventObject<MouseEvent>): boolean => {
      const node = stage.current;
      if (event.evt.shiftKey || !node) return false;
      const item = itemUnderPointer(node, event.evt);
      if (item === null || !itemDragTest(item.id, event)) return false;
      workspaceStore.getState().setSelection([item.id]);
      return true;
    },
    [stage, itemDragTest],
  );
  const gestures = useElementGestures(board.id, itemDragTest);
  const boardRef = useMemo(() => ({ id: board.id, caseId: board.caseId }), [board.id, board.caseId]);

  const ctx = useMemo<ElementRenderContext>(
    () => ({
      theme,
      board: boardRef,
      tool: presenting ? 'present' : tool,
      presenting,
      exporting,
      spaceHeld,
      editingId,
      gestures,
      connectDown: (id, event) => void connectDown(id, event),
      itemPress,
      onNoteHover,
      stringFocus,
    }),
    [
      theme,
      boardRef,
      tool,
      presenting,
      exporting,
      spaceHeld,
      editingId,
      gestures,
      connectDown,
      itemPress,
      onNoteHover,
      stringFocus,
    ],
  );

  // While an export renders, whatever meets its regions is drawn too, however far from the view.
  const { exportBusy, exportRegions } = props;
  const rendered = useMemo(
    () => (exportBusy ? idsMeeting(cards, [...below, ...above], placedById, exportRegions) : null),
    [exportBusy, cards, below, above, placedById, exportRegions],
  );
  const isViewMoving = useCallback(() => view.isActive(), [view]);
  const shownRef = useRef<readonly CardElement[]>([]);
  const farView = useFarView({
    scale: viewport.scale,
    exporting,
    boardId: board.id,
    stringFocus,
    shown: shownRef,
    elementsLayer,
    isViewMoving,
  });
  const { far, full: farFull } = farView;
  const keep = useMemo(() => {
    const ids = new Set(editingId === null ? selection : [...selection, editingId]);
    for (const id of rendered ?? []) ids.add(id);
    for (const id of farFull) ids.add(id);
    return ids;
  }, [selection, editingId, rendered, farFull]);
  const near = useMemo(() => viewRect(viewport, size, SNAPSHOT_MARGIN), [viewport, size]);
  // Decoration that repeats along a long card follows the drawn area, and the regions while they render.
  const decorated = useMemo(
    () => (exportBusy ? boundingRect([near, ...exportRegions]) : near),
    [exportBusy, near, exportRegions],
  );
  useLayoutEffect(() => setVisibleArea(decorated), [decorated]);
  useEffect(() => () => setVisibleArea(null), []);
  const shown = useMemo(() => cullCards(cards, near, keep), [cards, near, keep]);
  shownRef.current = shown;
  // Far out only the cards that must be whole are mounted; the others are drawn from their pictures.
  const wholeCards = useMemo(() => (far ? shown.filter((card) => keep.has(card.id)) : shown), [far, shown, keep]);
  const segments = useMemo(() => (far ? farRuns(shown, keep) : null), [far, shown, keep]);
  const pictured = useMemo(() => (far ? shown.filter((card) => !keep.has(card.id)) : []), [far, shown, keep]);
  const onPictures = useCallback(() => elementsLayer.current?.batchDraw(), []);
  const shownBelow = useMemo(() => cullThreads(below, placedById, near, keep), [below, placedById, near, keep]);
  const shownAbove = useMemo(() => cullThreads(above, placedById, near, keep), [above, placedById, near, keep]);
  // Far out the threads at rest are drawn by shared shapes; only the others are mounted whole.
  const threadRules = useFarThreadRules(farView, keep);
  const wholeBelow = useWholeThreads(threadRules, shownBelow, placedById);
  const wholeAbove = useWholeThreads(threadRules, shownAbove, placedById);
  const mounted = useMountedElements(
    { cards: wholeCards, below: wholeBelow, above: wholeAbove },
    placedById,
    near,
    keep,
    isViewMoving,
  );
  const farBelow = useFarPass(threadRules, mounted.below);
  const farAbove = useFarPass(threadRules, mounted.above);
  const highlighted = firstEnd === null ? undefined : placedById.get(firstEnd);

  const marqueeFill = MARQUEE_FILL[theme.board.kind];
  return (
    <Stage
      ref={stage}
      width={size.width}
      height={size.height}
      x={viewport.x}
      y={viewport.y}
      scaleX={viewport.scale}
      scaleY={viewport.scale}
      dragDistance={DRAG_DISTANCE}
      onMouseDown={props.onStageMouseDown}
      onMouseMove={far ? farView.onPointerMove : undefined}
      onMouseLeave={far ? farView.onPointerLeave : undefined}
    >
      <StageErrorBoundary onError={props.onError}>
        <Layer name="background-layer" listening={false}>
          <BoardBackground
            theme={theme}
            viewport={viewport}
            width={size.width}
            height={size.height}
            extra={exporting ? props.exportRegions : undefined}
          />
        </Layer>
        <Layer ref={elementsLayer} name="elements-layer" listening={!exporting}>
          {renderThreads(farBelow ? shownBelow : mounted.below, placedById, ctx, drawnSelection, 'line', farBelow)}
          {segments === null
            ? mounted.cards.map((card) => renderCard(card, ctx))
            : segments.map((segment, index) =>
                segment.kind === 'card' ? (
                  renderCard(segment.card, ctx)
                ) : (
                  <FarCards
                    key={`far-${index}`}
                    cards={segment.cards}
                    theme={theme}
                    isDimmed={farView.isDimmed}
                    onPress={farView.onPress}
                  />
                ),
              )}
          {renderThreads(farBelow ? shownBelow : mounted.below, placedById, ctx, drawnSelection, 'decor', farBelow)}
          {renderThreads(farAbove ? shownAbove : mounted.above, placedById, ctx, drawnSelection, 'all', farAbove)}
          {highlighted !== undefined && <ConnectHighlight el={highlighted} accent={accent} />}
        </Layer>
        <Layer name="ui-layer" listening={!exporting}>
          <SelectionTransformer
            stageRef={stage}
            selection={exporting ? [] : selection}
            elements={board.elements}
            accent={accent}
            caseId={board.caseId}
            themeId={theme.id}
          />
          <CanvasThreadUi
            board={board}
            placedById={placedById}
            theme={theme}
            accent={accent}
            selection={drawnSelection}
            tool={presenting ? 'present' : tool}
            editing={editingId !== null}
            exporting={exporting}
            spaceHeld={spaceHeld}
            connectDown={connectDown}
          />
          <Rect
            ref={props.marquee}
            name="marquee"
            visible={false}
            fill={marqueeFill}
            stroke={accent}
            strokeWidth={1}
            dash={[6, 4]}
            strokeScaleEnabled={false}
            listening={false}
          />
        </Layer>
        {far && (
          <FarStudio
            cards={pictured}
            centre={{ x: near.x + near.width / 2, y: near.y + near.height / 2 }}
            ctx={ctx}
            full={keep}
            isHeld={isViewMoving}
            onPictures={onPictures}
          />
        )}
        {exporting && (
          <Layer name="export-layer" listening={false}>
            <ExportRegions regions={props.exportRegions} draft={props.region} viewScale={viewport.scale} accent={accent} />
          </Layer>
        )}
      </StageErrorBoundary>
    </Stage>
  );
});
