// The records and enabled commands the palette searches, read from the stores
// at the moment the palette opens.
import { workspaceStore } from '../../model/workspaceStore';
import { caseEventsStore } from '../../registry/caseEventsStore';
import { currentMaps, currentTimelines } from '../../model/docStores';
import { personsStore } from '../../registry/personsStore';
import { placesStore } from '../../registry/placesStore';
import { getCommands } from '../commandList';
import type { SearchSnapshot, SnapshotCommand } from './buildSearchIndex';

export function searchSnapshot(): SearchSnapshot {
  const { cases, boards } = workspaceStore.getState();
  const commands: SnapshotCommand[] = getCommands()
    .filter((command) => command.enabled())
    .map(({ id, label, keys }) => (keys === undefined ? { id, label } : { id, label, keys }));
  return {
    cases,
    boards,
    maps: currentMaps(),
    timelines: currentTimelines(),
    persons: personsStore.getState().persons,
    places: placesStore.getState().places,
    events: caseEventsStore.getState().events,
    commands,
  };
}
