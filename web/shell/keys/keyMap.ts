// The keyboard map: which key press means which action. Pure; what an action
// does is `runShortcut`'s business, and where a key is offered first is the
// global key handler's.
import { DRAWERS, type DrawerId } from '../../ui/drawers';

export type ShortcutAction =
  | 'undo'
  | 'redo'
  | 'copy'
  | 'duplicate'
  | 'selectAll'
  | 'layer:front'
  | 'layer:up'
  | 'layer:down'
  | 'layer:back'
  | 'delete'
  | 'escape'
  | 'view:minimap'
  | 'view:present'
  | 'tool:select'
  | 'tool:note'
  | 'tool:heading'
  | 'tool:connection'
  | 'tool:brush'
  | 'tool:line'
  | 'tool:area'
  | 'tool:place'
  | 'tool:text'
  | 'tool:bts'
  | 'tool:snippet'
  | 'insert:map'
  | 'insert:timeline'
  | 'insert:event'
  | 'insert:chronicle';

/** The parts of a key event the map reads. */
export type KeyFacts = Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'metaKey' | 'altKey' | 'shiftKey'>;

/** Letters that act without any modifier. */
const PLAIN_KEYS: ReadonlyMap<string, ShortcutAction> = new Map([
  ['f', 'view:present'],
  ['v', 'tool:select'],
  ['n', 'tool:note'],
  ['h', 'tool:heading'],
  ['c', 'tool:connection'],
  ['b', 'tool:brush'],
  ['l', 'tool:line'],
  ['a', 'tool:area'],
  ['m', 'tool:place'],
  ['t', 'tool:text'],
  ['s', 'tool:bts'],
  ['w', 'tool:snippet'],
  ['p', 'insert:map'],
  ['o', 'insert:timeline'],
  ['e', 'insert:event'],
  ['k', 'insert:chronicle'],
]);

/** A one-character key value in lower case; named keys as they are. */
function keyValue(event: KeyFacts): string {
  return event.key.length === 1 ? event.key.toLowerCase() : event.key;
}

function ctrlAction(key: string, shift: boolean): ShortcutAction | null {
  switch (key) {
    case 'z':
      return shift ? 'redo' : 'undo';
    case 'y':
      return shift ? null : 'redo';
    case 'c':
      return shift ? null : 'copy';
    case 'd':
      return shift ? null : 'duplicate';
    case 'a':
      return shift ? null : 'selectAll';
    case ']':
      return shift ? 'layer:front' : 'layer:up';
    case '[':
      return shift ? 'layer:back' : 'layer:down';
    // Shift with a bracket gives a brace on most layouts.
    case '}':
      return 'layer:front';
    case '{':
      return 'layer:back';
    default:
      return null;
  }
}

/** The action of a key press, or null. Ctrl also means Meta; with Alt held nothing acts. */
export function shortcutAction(event: KeyFacts): ShortcutAction | null {
  if (event.altKey) return null;
  const key = keyValue(event);
  if (event.ctrlKey || event.metaKey) return ctrlAction(key, event.shiftKey);
  if (key === 'Delete' || key === 'Backspace') return 'delete';
  if (key === 'Escape') return 'escape';
  if (event.shiftKey) return key === 'm' ? 'view:minimap' : null;
  return PLAIN_KEYS.get(key) ?? null;
}

/** Ctrl+K (or Meta+K) without Shift and Alt: the command palette. */
export function isPaletteChord(event: KeyFacts): boolean {
  return (
    (event.ctrlKey || event.metaKey) && !event.shiftKey && !event.altKey && (event.key === 'k' || event.key === 'K')
  );
}

/** The context-menu key, or Shift+F10 without Ctrl, Meta and Alt. */
export function isContextMenuKey(event: KeyFacts): boolean {
  if (event.key === 'ContextMenu') return true;
  return event.key === 'F10' && event.shiftKey && !event.ctrlKey && !event.metaKey && !event.altKey;
}

/** The drawer whose digit this is, or null; any modifier held gives null. */
export function drawerForKey(event: KeyFacts): DrawerId | null {
  if (event.ctrlKey || event.metaKey || event.altKey || event.shiftKey) return null;
  return DRAWERS.find((drawer) => drawer.key === event.key)?.id ?? null;
}
