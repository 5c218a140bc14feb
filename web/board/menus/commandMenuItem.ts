// A menu item that shows a named command's icon and keys and follows its
// enabled state, running the caller's action.
import type { ContextMenuAction } from '../../shell/contextMenu/contextMenuStore';
import { getCommands } from '../../shell/commandList';

export function commandMenuItem(commandId: string, label: string, run: () => void): ContextMenuAction {
  const command = getCommands().find((candidate) => candidate.id === commandId);
  const item: ContextMenuAction = { label, run };
  if (command?.icon !== undefined) item.icon = command.icon;
  if (command?.keys !== undefined) item.keys = command.keys;
  if (command !== undefined && !command.enabled()) item.disabled = true;
  return item;
}
