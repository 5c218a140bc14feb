// The small toolbar beside the selection while the select tool is active:
// the most used commands for the selected kinds, the colour and width
// popovers and the start of a thread drag. It hides during every canvas
// gesture and places itself anew when the gesture ends.
import { useRef, type MouseEvent } from 'react';
import { hasScalableText } from '../../cards/cardFields';
import { activeDocumentStore } from '../../model/activeDocumentStore';
import type { Board, BoardElement } from '../../model/boardRecords';
import { useWorkspace } from '../../model/workspaceStore';
import { viewInsets } from '../../ui/canvasViewport';
import { openContextMenu } from '../../ui/contextMenu/contextMenuStore';
import { useMinimapRect } from '../minimap/minimapVisibility';
import { useShell } from '../../ui/shellStore';
import { THEMES, type ThemeId } from '../../ui/themes';
import { useWide } from '../../ui/useWide';
import { useThreadDragState } from '../../threads/threadDragStore';
import type { ConnectDown } from '../../threads/useThreadDrag';
import { windowContext } from '../../threads/windowContext';
import { stepTextSize } from '../elementCommands';
import { elementMenuItems } from '../menus/elementMenuItems';
import { openLinkedRecord } from '../menus/openLinkedRecord';
import { focusLabelField, focusNoteField, focusPropertiesPanel } from '../propertiesFocus';
import { reorderElements } from '../reorderElements';
import { windowHandleRect } from '../windowMove/windowHandleRect';
import { placeToolbar } from './placeToolbar';
import { QuickActionButton } from './QuickActionButton';
import { QUICK_ACTION_LOOKS } from './quickActionLooks';
import { fitQuickActions, MAP_VIEW_ACTIONS, quickActionsForElements, type QuickActionId } from './quickActionsFor';
import { fitMapWindow, zoomMapWindow } from '../mapWindowView';
import { QuickActionsPopover } from './QuickActionsPopover';
import { selectionBox } from './selectionBox';
import { useBarMeasure } from './useBarMeasure';
import { useCanvasActivity } from './useCanvasActivity';
import { useQuickPopover } from './useQuickPopover';

/** What the toolbox and the hint bar cover, and the bar's margin. */
const LEFT_INSET = 64;
const BOTTOM_INSET = 48;
const MARGIN = 8;

export interface QuickActionsBarProps {
  board: Board;
  size: { width: number; height: number };
  theme: ThemeId;
  /** While panning, exporting or presenting. */
  hidden: boolean;
  connectDown: ConnectDown;
}

/** The selected elements in selection order, or null when one of them is not on the board. */
function selectedElements(board: Board, selection: readonly string[]): BoardElement[] | null {
  const byId = new Map(board.elements.map((el) => [el.id, el]));
  const found: BoardElement[] = [];
  for (const id of selection) {
    const el = byId.get(id);
    if (el === undefined) return null;
    found.push(el);
  }
  return found;
}

/** Opens the element menu with "Właściwości…" first, 4 px under the button. */
function openMoreMenu(button: HTMLElement, selection: readonly string[]): void {
  const rect = button.getBoundingClientRect();
  openContextMenu(rect.left, rect.bottom + 4, [
    { label: 'Właściwości…', icon: 'more', run: () => focusPropertiesPanel() },
    { separator: true },
    ...elementMenuItems(selection),
  ]);
}

export function QuickActionsBar({ board, size, theme, hidden, connectDown }: QuickActionsBarProps) {
  const selection = useWorkspace((s) => s.selection);
  const tool = useWorkspace((s) => s.tool);
  const editing = useWorkspace((s) => s.editingId !== null);
  const dragging = useThreadDragState((drag) => drag !== null);
  const active = useCanvasActivity();
  // The right inset follows the window's width and the panel's fold.
  useWide();
  const propsCollapsed = useShell((s) => s.propsCollapsed);
  const minimap = useMinimapRect(size);
  const bar = useRef<HTMLDivElement>(null);
  const measure = useBarMeasure(bar);
  const [popover, togglePopover] = useQuickPopover(bar, selection);

  const selected = selectedElements(board, selection);
  const isPaper = THEMES[theme].board.kind === 'grid';
  const rightInset = viewInsets(undefined, propsCollapsed).right;
  const room = size.width - LEFT_INSET - rightInset - 16;
  const actions = selected === null ? [] : fitQuickActions(quickActionsForElements(selected, isPaper), measure.perButton, room);
  if (hidden || active || dragging || editing || tool !== 'select' || selected === null || actions.length === 0) {
    return null;
  }

  const single = selected.length === 1 ? selected[0] : null;
  const box = selectionBox(board.elements, selection, board.viewport, windowContext(board.caseId));
  const avoid =
    single !== null && (single.kind === 'mapWindow' || single.kind === 'timelineWindow')
      ? [windowHandleRect(single, board.viewport, theme, size)]
      : [];
  const at = placeToolbar(box, size, measure, MARGIN, {
    inset: { left: LEFT_INSET, right: rightInset, bottom: BOTTOM_INSET },
    avoid,
    clear: minimap === null ? [] : [minimap],
  });
  const side = at.y > box.y ? 'top' : 'bottom';
  const up = at.y > size.height / 2;
  const scalable = (el: BoardElement): boolean => hasScalableText(el, isPaper);

  const run = (id: QuickActionId, event: MouseEvent<HTMLButtonElement>): void => {
    switch (id) {
      case 'color':
      case 'width':
        togglePopover(id);
        return;
      case 'label':
        focusLabelField();
        return;
      case 'note':
        focusNoteField();
        return;
      case 'duplicate':
        activeDocumentStore.getState().duplicateSelection();
        return;
      case 'up':
      case 'down':
        reorderElements(selection, id);
        return;
      case 'smallerText':
      case 'biggerText':
        stepTextSize(selection, id === 'biggerText' ? 1 : -1, scalable);
        return;
      case 'delete':
        activeDocumentStore.getState().deleteSelection();
        return;
      case 'more':
        openMoreMenu(event.currentTarget, selection);
        return;
      case 'zoomIn':
      case 'zoomOut':
        if (single?.kind === 'mapWindow') zoomMapWindow(single, id === 'zoomIn' ? 1 : -1);
        return;
      case 'fitMap':
        if (single?.kind === 'mapWindow') fitMapWindow(single);
        return;
      case 'openMap':
      case 'openTimeline':
      case 'play':
        if (single !== null) openLinkedRecord(single);
        return;
      case 'string':
        return;
    }
  };

  const button = (id: QuickActionId) => {
    const look = QUICK_ACTION_LOOKS[id];
    return (
      <QuickActionButton
        key={id}
        icon={look.icon}
        label={look.label}
        keys={look.keys}
        side={side}
        danger={look.danger}
        pressed={look.popover === undefined ? undefined : popover === look.popover}
        onClick={(event) => run(id, event)}
        onMouseDown={id === 'string' ? startString : undefined}
      />
    );
  };
  const mapView = actions.filter((id) => MAP_VIEW_ACTIONS.includes(id));
  const others = actions.filter((id) => !MAP_VIEW_ACTIONS.includes(id));

  // The thread drag starts on the press, from the one selected element, as from its ⊕ handle.
  const startString = (event: MouseEvent<HTMLButtonElement>): void => {
    if (event.button !== 0 || single === null) return;
    event.preventDefault();
    connectDown(single.id, event.nativeEvent, 'handle');
  };

  return (
    <div
      ref={bar}
      className="quick-actions"
      role="toolbar"
      aria-label="Szybkie akcje"
      data-testid="quick-actions"
      style={{ left: at.x, top: at.y, maxWidth: Math.max(0, size.width - 16) }}
      onMouseDown={(event) => event.stopPropagation()}
    >
      {mapView.length > 0 && (
        <div className="qa-group" role="group" aria-label="Widok mapy w oknie">
          {mapView.map(button)}
        </div>
      )}
      {others.map(button)}
      {popover !== null && single !== null && <QuickActionsPopover kind={popover} el={single} up={up} />}
    </div>
  );
}
