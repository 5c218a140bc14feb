// The two flag-guarded start-up migrations, each one read-write transaction.
import type { Board } from '../boardRecords';
import { repairBoard } from '../boardEntry';
import { db } from '../localDatabase';
import { withQuotaCheck } from '../storageFull';
import { SETTINGS_KEYS, type Place } from '../registryRecords';
import { canonicalLocation, isCanonicalLocation } from '../placeLocation';
import { currentBasemaps } from '../basemaps';
import { convertMarkersToPlaces } from './markerConversion';
import { convertDatedTagsToEvents } from './datedTagConversion';

export interface MarkersOutcome {
  converted: number;
  left: number;
  canonicalised: number;
}

export interface DatedTagsOutcome {
  created: number;
  left: number;
}

/**
 * A stored board as the board entry point gives it, so a damaged board cannot
 * stop a conversion; only a board the conversion changes is written back.
 */
const drawableBoard = (board: Board): Board => repairBoard(board).board;

async function flagIsSet(key: string): Promise<boolean> {
  return (await db.settings.get(key))?.value === true;
}

/** Re-canonicalises stored places (at every start), then, unless done before, turns markers and areas into places. */
export function migrateMarkersToPlaces(): Promise<MarkersOutcome> {
  return withQuotaCheck(() =>
    db.transaction('rw', [db.maps, db.boards, db.links, db.places, db.settings], async () => {
      const table = currentBasemaps();
      const stored = await db.places.toArray();
      const rewritten: Place[] = [];
      const places = stored.map((place) => {
        if (!place.location || isCanonicalLocation(place.location, table)) return place;
        const next = { ...place, location: canonicalLocation(place.location, table) };
        rewritten.push(next);
        return next;
      });
      if (rewritten.length > 0) await db.places.bulkPut(rewritten);
      const canonicalised = rewritten.length;
      if (await flagIsSet(SETTINGS_KEYS.markersMigrated)) return { converted: 0, left: 0, canonicalised };

      const [maps, storedBoards, links] = await Promise.all([db.maps.toArray(), db.boards.toArray(), db.links.toArray()]);
      const boards = storedBoards.map(drawableBoard);
      const result = convertMarkersToPlaces({ maps, boards, links, places }, undefined, { basemaps: table });
      if (result.places.length > 0) await db.places.bulkPut(result.places);
      if (result.maps.length > 0) await db.maps.bulkPut(result.maps);
      if (result.boards.length > 0) await db.boards.bulkPut(result.boards);
      if (result.links.length > 0) await db.links.bulkPut(result.links);
      if (result.left === 0) await db.settings.put({ key: SETTINGS_KEYS.markersMigrated, value: true });
      return { converted: result.count, left: result.left, canonicalised };
    }),
  );
}

/** Unless done before, turns legacy dated tags into case events. */
export function migrateDatedTagsToEvents(): Promise<DatedTagsOutcome> {
  return withQuotaCheck(() =>
    db.transaction(
      'rw',
      [db.boards, db.maps, db.timelines, db.events, db.persons, db.places, db.settings],
      async () => {
        if (await flagIsSet(SETTINGS_KEYS.staysToEvents)) return { created: 0, left: 0 };
        const [storedBoards, maps, timelines, events, personKeys, placeKeys] = await Promise.all([
          db.boards.toArray(),
          db.maps.toArray(),
          db.timelines.toArray(),
          db.events.toArray(),
          db.persons.toCollection().primaryKeys(),
          db.places.toCollection().primaryKeys(),
        ]);
        const boards = storedBoards.map(drawableBoard);
        const persons = new Set<string>(personKeys);
        const places = new Set<string>(placeKeys);
        const result = convertDatedTagsToEvents(
          { boards, maps, timelines, events },
          { person: (id) => persons.has(id), place: (id) => places.has(id) },
        );
        if (result.events.length > 0) await db.events.bulkPut(result.events);
        if (result.boards.length > 0) await db.boards.bulkPut(result.boards);
        if (result.maps.length > 0) await db.maps.bulkPut(result.maps);
        if (result.timelines.length > 0) await db.timelines.bulkPut(result.timelines);
        if (result.left === 0) await db.settings.put({ key: SETTINGS_KEYS.staysToEvents, value: true });
        const before = new Set(events.map((e) => e.id));
        return { created: result.events.filter((e) => !before.has(e.id)).length, left: result.left };
      },
    ),
  );
}
