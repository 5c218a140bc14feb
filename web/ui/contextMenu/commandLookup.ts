// Menus below the application frame show a named command's icon, keys and
// enabled state through the lookup the frame's command list sets here.
import { createSlot } from '../../model/slot';
import type { IconName } from '../icons';

export interface CommandFace {
  keys?: string;
  icon?: IconName;
  enabled(): boolean;
}

type CommandLookup = (id: string) => CommandFace | undefined;

const lookup = createSlot<CommandLookup>('setCommandLookup');

export function setCommandLookup(next: CommandLookup | null): () => void {
  return lookup.set(next);
}

export function findCommand(id: string): CommandFace | undefined {
  return lookup.get()?.(id);
}
