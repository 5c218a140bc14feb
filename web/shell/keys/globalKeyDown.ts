// The window's one key handler. A key press is offered, in this order, to
// the tab-close chord, the palette chord, presentation mode, the context-menu
// key, the other tab keys, the map-window arrows, the drawer digits and
// finally the keyboard map; the first step that handles it ends the handling.
// Menus, the palette, dialogs and tabs claim their keys before this handler
// and prevent their default.
import type { MapWindowElement } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import { workspaceStore } from '../../model/workspaceStore';
import { isPngExportActive } from '../../model/docStores';
import type { DrawerId } from '../../ui/drawers';
import { isCanvasTarget, isDialogOpen, isEditableTarget } from '../../ui/keyTargets';
import { presentAdjacentBoard } from '../../board/presentation/presentAdjacentBoard';
import { isPresenting } from '../../board/presentation/presentationStore';
import { toggleDrawer } from '../../ui/shellStore';
import { runTabAction, tabKeyAction, type TabKeyAction } from '../tabs/tabKeys';
import { drawerForKey, isContextMenuKey, isPaletteChord, shortcutAction, type ShortcutAction } from './keyMap';
import { paletteStore, togglePalette } from '../../ui/paletteStore';
import { openContextMenuFromKeyboard } from '../../board/menus/openContextMenuFromKeyboard';
import { panMapWindow, type PanDirection } from '../../board/mapWindowView';
import { runShortcut } from './runShortcut';

/** What the handler reaches; the page's own by default, stand-ins in tests. */
export interface KeyHandlerServices {
  tabKeyAction(event: KeyboardEvent): TabKeyAction | null;
  runTabAction(action: TabKeyAction): boolean;
  isPaletteOpen(): boolean;
  togglePalette(): void;
  isPresenting(): boolean;
  presentAdjacentBoard(step: 1 | -1): boolean;
  isPngExportActive(): boolean;
  openContextMenuFromKeyboard(): boolean;
  /** The single selected element of the active board when it is a map window. */
  selectedMapWindow(): MapWindowElement | null;
  panMapWindow(window: MapWindowElement, direction: PanDirection, fine: boolean): void;
  toggleDrawer(id: DrawerId): void;
  runShortcut(action: ShortcutAction): boolean;
}

function selectedMapWindow(): MapWindowElement | null {
  const { boards, activeBoardId, selection } = workspaceStore.getState();
  const board = getOwn(boards, activeBoardId);
  if (!board || selection.length !== 1) return null;
  const element = board.elements.find((el) => el.id === selection[0]);
  return element?.kind === 'mapWindow' ? element : null;
}

export const pageKeyServices: KeyHandlerServices = {
  tabKeyAction: (event) => tabKeyAction(event),
  runTabAction: (action) => runTabAction(action),
  isPaletteOpen: () => paletteStore.getState().open,
  togglePalette,
  isPresenting,
  presentAdjacentBoard: (step) => presentAdjacentBoard(step),
  isPngExportActive,
  openContextMenuFromKeyboard,
  selectedMapWindow,
  panMapWindow,
  toggleDrawer: (id) => toggleDrawer(id),
  runShortcut,
};

const ARROWS: ReadonlyMap<string, PanDirection> = new Map([
  ['ArrowLeft', 'left'],
  ['ArrowRight', 'right'],
  ['ArrowUp', 'up'],
  ['ArrowDown', 'down'],
]);

/** While presenting only the board steps and leaving act. */
function presentingKey(event: KeyboardEvent, services: KeyHandlerServices, ctrl: boolean): void {
  const step = event.key === 'ArrowLeft' ? -1 : event.key === 'ArrowRight' ? 1 : 0;
  if (step !== 0 && !ctrl && !event.altKey && !event.shiftKey) {
    if (services.presentAdjacentBoard(step)) event.preventDefault();
    return;
  }
  const action = shortcutAction(event);
  if ((action === 'escape' || action === 'view:present') && services.runShortcut(action)) event.preventDefault();
}

export function handleGlobalKeyDown(event: KeyboardEvent, services: KeyHandlerServices = pageKeyServices): void {
  // 1. A component already consumed the key.
  if (event.defaultPrevented) return;
  const ctrl = event.ctrlKey || event.metaKey;
  const tabAction = services.tabKeyAction(event);
  // 2. The tab-close chord acts while typing too.
  if (tabAction === 'close' && ctrl) {
    event.preventDefault();
    if (!isDialogOpen()) services.runTabAction('close');
    return;
  }
  // 3. The palette chord acts while typing too, but not over another dialog.
  if (isPaletteChord(event)) {
    event.preventDefault();
    if (services.isPaletteOpen() || !isDialogOpen()) services.togglePalette();
    return;
  }
  // 4. Text fields and dialogs keep every other key.
  if (isEditableTarget(event.target) || isDialogOpen()) return;
  // 5. Presenting.
  if (services.isPresenting()) {
    presentingKey(event, services, ctrl);
    return;
  }
  const exporting = services.isPngExportActive();
  // 6. The context-menu key.
  if (isContextMenuKey(event) && !exporting) {
    if (services.openContextMenuFromKeyboard()) event.preventDefault();
    return;
  }
  // 7. The other tab keys.
  if (tabAction !== null) {
    if (services.runTabAction(tabAction)) event.preventDefault();
    return;
  }
  // 8. Arrows pan a single selected map window.
  const direction = ARROWS.get(event.key);
  if (direction && !ctrl && !event.altKey && !exporting) {
    const window = services.selectedMapWindow();
    if (window) {
      event.preventDefault();
      services.panMapWindow(window, direction, event.shiftKey);
      return;
    }
  }
  // 9. Drawer digits.
  const drawer = drawerForKey(event);
  if (drawer) {
    event.preventDefault();
    services.toggleDrawer(drawer);
    return;
  }
  // 10. The keyboard map; Delete and Backspace only from the page body or a canvas.
  const action = shortcutAction(event);
  if (action === null || (action === 'delete' && !isCanvasTarget(event.target))) return;
  if (services.runShortcut(action)) event.preventDefault();
}
