// A menu item that shows a named command's icon and keys and follows its
// enabled state, running the caller's action.
import { findCommand } from './commandLookup';
import type { ContextMenuAction } from './contextMenuStore';

export function commandMenuItem(commandId: string, label: string, run: () => void): ContextMenuAction {
  const command = findCommand(commandId);
  const item: ContextMenuAction = { label, run };
  if (command?.icon !== undefined) item.icon = command.icon;
  if (command?.keys !== undefined) item.keys = command.keys;
  if (command !== undefined && !command.enabled()) item.disabled = true;
  return item;
}
