// What the case drawer and the templates ask of the maps and timelines
// stores. Those stores register with the document-store registry; their
// actions are found on their state once they do. Until then a case has no
// maps or timelines, and the menu entries that need them stay away.
import { getDocStore } from '../../model/docStores';

export interface MapActions {
  createMap(caseId: string, name?: string): string;
  renameMap(mapId: string, name: string): void;
  deleteMap(mapId: string): Promise<void>;
  removeCaseMaps(caseId: string): Promise<void>;
}

export interface TimelineActions {
  createTimeline(caseId: string, name?: string): string;
  renameTimeline(timelineId: string, name: string): void;
  deleteTimeline(timelineId: string): Promise<void>;
  removeCaseTimelines(caseId: string): Promise<void>;
}

type Offered<T> = { [K in keyof T]?: T[K] };

/** Only the members that really are functions. */
function functionsOf<T>(state: unknown, names: readonly (keyof T & string)[]): Offered<T> {
  const offered: Offered<T> = {};
  if (typeof state !== 'object' || state === null) return offered;
  for (const name of names) {
    const value = (state as Record<string, unknown>)[name];
    if (typeof value === 'function') offered[name] = value as T[typeof name];
  }
  return offered;
}

export function mapActions(): Offered<MapActions> {
  return functionsOf<MapActions>(getDocStore('maps')?.getState(), ['createMap', 'renameMap', 'deleteMap', 'removeCaseMaps']);
}

export function timelineActions(): Offered<TimelineActions> {
  return functionsOf<TimelineActions>(getDocStore('timelines')?.getState(), [
    'createTimeline',
    'renameTimeline',
    'deleteTimeline',
    'removeCaseTimelines',
  ]);
}
