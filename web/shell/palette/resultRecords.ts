// Whether a result's record still exists, and a recent item as it reads now.
import type { DocRef } from '../../model/activeDocumentStore';
import { getOwn, personDisplayName } from '../../model/recordHelpers';
import { workspaceStore } from '../../model/workspaceStore';
import { caseEventsStore } from '../../registry/caseEventsStore';
import { currentMaps, currentTimelines } from '../../model/docStores';
import { personsStore } from '../../registry/personsStore';
import { placeDisplayName } from '../../model/placeVocabulary';
import { placesStore } from '../../registry/placesStore';
import { eventDisplayTitle } from '../../registry/eventDisplayTitle';
import { getCommands } from '../commandList';
import { docExists } from '../tabs/navigation';
import type { SearchResult } from './searchTypes';

export function resultExists(result: SearchResult): boolean {
  switch (result.kind) {
    case 'case':
      return workspaceStore.getState().cases.some((c) => c.id === result.id);
    case 'doc':
      return result.docKind !== undefined && docExists({ kind: result.docKind, id: result.id });
    case 'person':
      return getOwn(personsStore.getState().persons, result.id) !== undefined;
    case 'place':
      return getOwn(placesStore.getState().places, result.id) !== undefined;
    case 'event':
      return getOwn(caseEventsStore.getState().events, result.id) !== undefined;
    case 'element': {
      const board = getOwn(workspaceStore.getState().boards, result.boardId);
      return board !== undefined && board.elements.some((element) => element.id === result.id);
    }
    case 'command':
      return getCommands().some((command) => command.id === result.id);
    default:
      return false;
  }
}

function docName(ref: DocRef): string | undefined {
  if (ref.kind === 'board') return getOwn(workspaceStore.getState().boards, ref.id)?.name;
  if (ref.kind === 'map') return getOwn(currentMaps(), ref.id)?.name;
  return getOwn(currentTimelines(), ref.id)?.name;
}

/** The current label of the result's record; elements keep the label they were chosen with. */
function currentLabel(result: SearchResult): string | undefined {
  switch (result.kind) {
    case 'case':
      return workspaceStore.getState().cases.find((c) => c.id === result.id)?.name;
    case 'doc':
      return result.docKind === undefined ? undefined : docName({ kind: result.docKind, id: result.id });
    case 'person': {
      const person = getOwn(personsStore.getState().persons, result.id);
      return person && personDisplayName(person);
    }
    case 'place': {
      const place = getOwn(placesStore.getState().places, result.id);
      return place && placeDisplayName(place);
    }
    case 'event': {
      const event = getOwn(caseEventsStore.getState().events, result.id);
      return event && eventDisplayTitle(event);
    }
    default:
      return undefined;
  }
}

/** A recent item as it is shown now; null when it is gone, or a command that is disabled now. */
export function refreshRecentItem(result: SearchResult): SearchResult | null {
  if (!resultExists(result)) return null;
  if (result.kind === 'command') {
    const command = getCommands().find((c) => c.id === result.id);
    if (!command || !command.enabled()) return null;
    const { keys: _keys, ...rest } = result;
    return command.keys === undefined ? { ...rest, label: command.label } : { ...rest, label: command.label, keys: command.keys };
  }
  const label = currentLabel(result);
  return label === undefined || label === result.label ? result : { ...result, label };
}
