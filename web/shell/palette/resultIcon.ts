import type { Command } from '../commandList';
import type { IconName } from '../../ui/icons';
import type { SearchResult } from './searchTypes';

/** The icon role of a result; a command shows its own icon, or `search` when it has none. */
export function resultIcon(result: SearchResult, commands: readonly Pick<Command, 'id' | 'icon'>[]): IconName {
  switch (result.kind) {
    case 'case':
      return 'cases';
    case 'doc':
      return result.docKind ?? 'board';
    case 'person':
      return 'persons';
    case 'place':
      return 'places';
    case 'event':
      return 'events';
    case 'element':
      return 'board';
    case 'command':
      return commands.find((command) => command.id === result.id)?.icon ?? 'search';
    default:
      return 'search';
  }
}
