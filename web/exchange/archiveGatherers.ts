// Gathering the records of an archive's scope from the local database: one
// board with the boards below it, chosen cases, or everything.
import type { Board } from '../model/boardRecords';
import { descendantBoardIds } from '../model/boardTree';
import { db } from '../model/localDatabase';
import { SETTINGS_KEYS, type CaseEvent, type MapDocument, type Place, type Timeline } from '../model/registryRecords';
import { sanitizeBtsStations } from '../maps/btsStations';
import { migrateMapBts } from '../maps/btsVisibility';
import { collectArchiveLinks, collectArchivePersons } from './archiveCollectors';
import { buildArchive, type ArchiveResult } from './buildArchive';
import { EXPORT_LIMITS, type ExportLimits } from './exportLimits';
import { flushAllStores } from './flushAllStores';

export interface CaseExportOptions {
  /** Adds the cell-tower stations. */
  bts?: boolean;
}

/** The board's id was not found in the database when its export began. */
export class BoardNotFoundError extends Error {
  constructor(boardId: string) {
    super(`Nie ma tablicy ${boardId}.`);
    this.name = 'BoardNotFoundError';
  }
}

/** A map keeps in `placeIds` only the places the archive carries. */
function keepArchivePlaces(maps: readonly MapDocument[], places: readonly Place[]): MapDocument[] {
  const ids = new Set(places.map((place) => place.id));
  return maps.map((map) => (map.placeIds === undefined ? map : { ...map, placeIds: map.placeIds.filter((id) => ids.has(id)) }));
}

const present = <T>(records: readonly (T | undefined)[]): T[] => records.filter((record): record is T => record !== undefined);

/** The board and every board below it; the board itself without its parent in the archive. */
export async function exportBoardArchive(boardId: string, limits: ExportLimits = EXPORT_LIMITS): Promise<ArchiveResult> {
  await flushAllStores();
  const board = await db.boards.get(boardId);
  if (board === undefined) throw new BoardNotFoundError(boardId);
  const caseId = board.caseId;
  const caseBoards = await db.boards.where('caseId').equals(caseId).toArray();
  const byId = new Map(caseBoards.map((record) => [record.id, record]));
  const boards: Board[] = [
    { ...board, parentBoardId: null },
    ...present(descendantBoardIds(caseBoards, boardId).map((id) => byId.get(id))),
  ];

  const mapIds = new Set<string>();
  const timelineIds = new Set<string>();
  const eventIds = new Set<string>();
  for (const record of boards) {
    for (const element of record.elements) {
      if (element.kind === 'mapWindow') mapIds.add(element.mapId);
      if (element.kind === 'timelineWindow') timelineIds.add(element.timelineId);
      if (element.kind === 'eventCard') eventIds.add(element.eventId);
      if (element.kind === 'recording' && element.eventId !== undefined) eventIds.add(element.eventId);
    }
  }
  const ofCase = <T extends { caseId: string }>(records: (T | undefined)[]) =>
    present(records).filter((record) => record.caseId === caseId);
  const foundMaps = ofCase<MapDocument>(await db.maps.bulkGet([...mapIds])).map(migrateMapBts);
  const timelines = ofCase<Timeline>(await db.timelines.bulkGet([...timelineIds]));
  const events = ofCase<CaseEvent>(await db.events.bulkGet([...eventIds]));

  const { links, places } = await collectArchiveLinks([caseId], boards, foundMaps, timelines, events);
  const maps = keepArchivePlaces(foundMaps, places);
  const persons = await collectArchivePersons(boards, maps, timelines, events);
  const caseRecord = await db.cases.get(caseId);
  const cases = caseRecord === undefined ? [] : [caseRecord];
  return buildArchive('board', { cases, boards, persons, maps, timelines, links, places, events }, limits);
}

/** The given cases that exist, or every case for "all", with their records. */
export async function exportCasesArchive(
  caseIds: readonly string[] | 'all',
  options: CaseExportOptions = {},
  limits: ExportLimits = EXPORT_LIMITS,
): Promise<ArchiveResult> {
  await flushAllStores();
  const all = caseIds === 'all';
  const cases = all ? await db.cases.toArray() : present(await db.cases.bulkGet([...new Set(caseIds)]));
  const ids = cases.map((record) => record.id);
  const boards = await db.boards.where('caseId').anyOf(ids).toArray();
  const foundMaps = (await db.maps.where('caseId').anyOf(ids).toArray()).map(migrateMapBts);
  const timelines = await db.timelines.where('caseId').anyOf(ids).toArray();
  const events = await db.events.where('caseId').anyOf(ids).toArray();

  const everyPlace = all ? await db.places.toArray() : undefined;
  const { links, places } = await collectArchiveLinks(ids, boards, foundMaps, timelines, events, everyPlace);
  const maps = keepArchivePlaces(foundMaps, places);
  const persons = all ? await db.persons.toArray() : await collectArchivePersons(boards, maps, timelines, events);
  const withStations = all || options.bts === true;
  const stations = withStations ? sanitizeBtsStations((await db.settings.get(SETTINGS_KEYS.bts))?.value) : undefined;
  return buildArchive(
    all ? 'all' : 'case',
    {
      cases,
      boards,
      persons,
      maps,
      timelines,
      links,
      places,
      events,
      ...(stations !== undefined ? { btsStations: stations } : {}),
    },
    limits,
  );
}
