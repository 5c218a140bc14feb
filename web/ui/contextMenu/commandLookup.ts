// Menus below the application frame show a named command's icon, keys and
// enabled state through the lookup the frame's command list sets here.
import type { IconName } from '../icons';

export interface CommandFace {
  keys?: string;
  icon?: IconName;
  enabled(): boolean;
}

type CommandLookup = (id: string) => CommandFace | undefined;

let lookup: CommandLookup = () => undefined;

export function setCommandLookup(next: CommandLookup): void {
  lookup = next;
}

export function findCommand(id: string): CommandFace | undefined {
  return lookup(id);
}
