// What rewriting an archive's references needs: the new id of every colliding
// id, and which records the archive holds.
import { newId } from '../model/recordHelpers';
import type { ArchiveData } from './archiveSchema';

export interface RemapContext {
  /** The id's new value when it has one, else the id itself. */
  mapped(id: string): string;
  /** The mapped id when the set holds it, else undefined. */
  mappedIn(id: string | null | undefined, records: ReadonlySet<string>): string | undefined;
  /** A new id that matches no record. */
  fresh(): string;
  persons: ReadonlySet<string>;
  places: ReadonlySet<string>;
  images: ReadonlySet<string>;
  maps: ReadonlySet<string>;
  timelines: ReadonlySet<string>;
  events: ReadonlySet<string>;
  media: ReadonlySet<string>;
}

const idsOf = (records: readonly { id: string }[]): Set<string> => new Set(records.map((record) => record.id));

/** Every id of the archive that a collision may renew, in no particular order. */
export function archiveIds(data: ArchiveData): string[] {
  const ids: string[] = [];
  const add = (records: readonly { id: string }[]) => {
    for (const record of records) ids.push(record.id);
  };
  add(data.cases);
  add(data.boards);
  for (const board of data.boards) {
    add(board.elements);
    for (const extra of board.extraElements ?? []) {
      if (typeof extra.id === 'string') ids.push(extra.id);
    }
  }
  add(data.images);
  add(data.persons);
  add(data.maps);
  for (const map of data.maps) add(map.shapes);
  add(data.btsStations ?? []);
  add(data.timelines);
  for (const timeline of data.timelines) add(timeline.events);
  add(data.links);
  add(data.places);
  add(data.events);
  add(data.media);
  return ids;
}

/** The new ids of the archive's ids that are stored and not kept, and the archive's record sets. */
export function remapContext(data: ArchiveData, existing: ReadonlySet<string>, keep: ReadonlySet<string>): RemapContext {
  const renewed = new Map<string, string>();
  for (const id of archiveIds(data)) {
    if (existing.has(id) && !keep.has(id) && !renewed.has(id)) renewed.set(id, newId());
  }
  const mapped = (id: string) => renewed.get(id) ?? id;
  return {
    mapped,
    mappedIn: (id, records) => (id !== null && id !== undefined && records.has(id) ? mapped(id) : undefined),
    fresh: newId,
    persons: idsOf(data.persons),
    places: idsOf(data.places),
    images: idsOf(data.images),
    maps: idsOf(data.maps),
    timelines: idsOf(data.timelines),
    events: idsOf(data.events),
    media: idsOf(data.media),
  };
}

/** The annotation's person and place lists reduced to the archive's records, mapped. */
export function remapAnnotation<T extends { mentions?: string[]; places?: string[] }>(record: T, context: RemapContext): T {
  const keepMapped = (ids: readonly string[], records: ReadonlySet<string>) =>
    ids.filter((id) => records.has(id)).map(context.mapped);
  const next = { ...record };
  if (record.mentions !== undefined) next.mentions = keepMapped(record.mentions, context.persons);
  if (record.places !== undefined) next.places = keepMapped(record.places, context.places);
  return next;
}
