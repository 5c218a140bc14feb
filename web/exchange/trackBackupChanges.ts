// Which changes of the data stores make a full backup due: a change of the
// records after a store has loaded, not a view moved, a load, or interface state.
import type { Board, Case } from '../model/boardRecords';
import { markChanged } from './backupState';

/** What is watched of a store: its state and its changes with the state before. */
interface Watched<S> {
  getState(): S;
  subscribe(listener: (state: S, previous: S) => void): () => void;
}

interface Ready {
  ready: boolean;
}

type WorkspaceWatched = Watched<Ready & { cases: Case[]; boards: Record<string, Board> }>;
type DocumentsWatched<K extends string> = Watched<Ready & Record<K, Record<string, object>>>;
type RecordsWatched<K extends string> = Watched<Ready & Record<K, unknown>>;

/** Whether a record was added, removed, or had one of `counts(before, after)` changed. */
function recordsChanged<T>(before: Record<string, T>, after: Record<string, T>, counts: (was: T, now: T) => boolean): boolean {
  if (before === after) return false;
  for (const id of Object.keys(after)) {
    if (!Object.prototype.hasOwnProperty.call(before, id)) return true;
    const was = before[id];
    const now = after[id];
    if (was !== now && counts(was, now)) return true;
  }
  return Object.keys(before).some((id) => !Object.prototype.hasOwnProperty.call(after, id));
}

const boardCounts = (was: Board, now: Board) =>
  was.elements !== now.elements || was.name !== now.name || was.parentBoardId !== now.parentBoardId;

/** A map or timeline changed in anything but its view and the time of its last change. */
function documentCounts(was: object, now: object): boolean {
  const a = was as Record<string, unknown>;
  const b = now as Record<string, unknown>;
  const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
  for (const key of keys) {
    if (key === 'view' || key === 'updatedAt') continue;
    if (a[key] !== b[key] || Object.prototype.hasOwnProperty.call(a, key) !== Object.prototype.hasOwnProperty.call(b, key)) return true;
  }
  return false;
}

function watch<S extends Ready>(store: Watched<S>, counts: (state: S, previous: S) => boolean): () => void {
  return store.subscribe((state, previous) => {
    if (previous.ready && counts(state, previous)) markChanged();
  });
}

/** Marks a change whenever a loaded store's data changes as the reminder counts it; returns the unsubscriber. */
export function trackBackupChanges(
  workspace: WorkspaceWatched,
  persons: RecordsWatched<'persons'>,
  maps: DocumentsWatched<'maps'>,
  stations: RecordsWatched<'stations'>,
  timelines: DocumentsWatched<'timelines'>,
  links: RecordsWatched<'links'>,
  places: RecordsWatched<'places'>,
  events?: RecordsWatched<'events'>,
): () => void {
  const stops = [
    watch(workspace, (s, p) => s.cases !== p.cases || recordsChanged(p.boards, s.boards, boardCounts)),
    watch(persons, (s, p) => s.persons !== p.persons),
    watch(maps, (s, p) => recordsChanged(p.maps, s.maps, documentCounts)),
    watch(stations, (s, p) => s.stations !== p.stations),
    watch(timelines, (s, p) => recordsChanged(p.timelines, s.timelines, documentCounts)),
    watch(links, (s, p) => s.links !== p.links),
    watch(places, (s, p) => s.places !== p.places),
  ];
  if (events) stops.push(watch(events, (s, p) => s.events !== p.events));
  return () => stops.forEach((stop) => stop());
}
