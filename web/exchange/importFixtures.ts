// Fixtures of the archive import tests: a case holding every kind of record,
// written straight into the local database; archives made from the record
// fixtures; and the database's tables as text, to show what an import changed.
import type { BoardElement } from '../model/boardRecords';
import {
  newBoardLink,
  newChronicleCard,
  newConnection,
  newEventCard,
  newMapWindow,
  newNote,
  newPersonCard,
  newPlaceCard,
  newTimelineWindow,
} from '../model/elementFactories';
import { db } from '../model/localDatabase';
import { newBtsStation, newCaseEvent, newMap, newPerson, newPlace, newTimeline, newTimelineItem } from '../model/recordFactories';
import { SETTINGS_KEYS } from '../model/registryRecords';
import { at, boardWith, bytes, caseWith, image, photoCard, recording, recordingCard } from './archiveExportFixtures';
import { validManifest, type JsonObject } from './archiveFixtures';
import { parseArchiveManifest } from './parseArchiveManifest';
import type { ArchiveContents } from './readArchive';

/** Every table's records as text, blobs left out, in key order. */
export async function tablesText(): Promise<Record<string, string>> {
  const out: Record<string, string> = {};
  for (const table of db.tables) out[table.name] = JSON.stringify(await table.toArray());
  return out;
}

/** Every table's records, keyed by table name. */
export async function tableRecords(): Promise<Record<string, Record<string, unknown>[]>> {
  const out: Record<string, Record<string, unknown>[]> = {};
  for (const table of db.tables) out[table.name] = (await table.toArray()) as Record<string, unknown>[];
  return out;
}

export const SEED = { caseId: 'C', topBoard: 'B', subBoard: 'B2', person: 'P', place: 'PL', station: 'S' } as const;

/**
 * A case with a top board and a board below it, every card kind, a map with
 * shapes, a place and a station, a timeline whose item mirrors an event, a
 * link, persons, images and two recordings (one with its bytes).
 */
export async function seedCase(): Promise<void> {
  const { caseId } = SEED;
  const person = { ...newPerson({ firstName: 'Jan', lastName: 'Nowak', photoImageId: 'i-person' }), id: SEED.person, createdAt: 1, updatedAt: 2 };
  const other = { ...newPerson({ firstName: 'Ewa', relations: [{ personId: SEED.person, label: 'siostra' }] }), id: 'P2' };
  const place = { ...newPlace({ name: 'Bank', location: { basemap: 'main', point: { x: 100, y: 200 } } }), id: SEED.place };
  const station = { ...newBtsStation({ x: 50, y: 60 }, 'Wieża'), id: SEED.station };
  const map = {
    ...newMap(caseId),
    id: 'M',
    placeIds: [SEED.place],
    bts: { visible: [SEED.station], colors: { [SEED.station]: '#ff0000' } },
    shapes: [
      { id: 'sh1', kind: 'freehand' as const, color: '#ff0000', points: [{ x: 0, y: 0 }, { x: 5, y: 5 }], width: 3, mentions: [SEED.person] },
      { id: 'sh2', kind: 'text' as const, color: '#000000', point: { x: 2, y: 2 }, text: 'Napis', size: 16, places: [SEED.place] },
    ],
  };
  const event = { ...newCaseEvent(caseId, { title: 'Napad', start: 1000, placeId: SEED.place, personIds: [SEED.person], photoImageId: 'i-event' }), id: 'EV' };
  const item = { ...newTimelineItem(1000, 'Ogólne'), id: 'IT', title: 'Napad', sourceEventId: 'EV', imageId: 'i-item' };
  const timeline = { ...newTimeline(caseId), id: 'T', events: [item] };
  const note = { ...newNote(at, 'caveat'), id: 'n1', text: 'Notatka', mentions: [SEED.person], places: [SEED.place] };
  const mapWindow = { ...newMapWindow(at, 'M', { center: { x: 0, y: 0 }, zoom: 1 }), id: 'mw' };
  const elements: BoardElement[] = [
    note,
    { ...photoCard('i-photo'), id: 'ph' },
    { ...newBoardLink(at, SEED.subBoard), id: 'bl' },
    { ...newPersonCard(at, SEED.person), id: 'pc' },
    { ...newPlaceCard(at, SEED.place), id: 'plc' },
    mapWindow,
    { ...newTimelineWindow(at, 'T', { start: 0, end: 3600000 }), id: 'tw' },
    { ...newEventCard(at, 'EV'), id: 'ec' },
    { ...newChronicleCard(at), id: 'cc', filter: { personId: SEED.person } },
    { ...recordingCard('R1'), id: 'rc1' },
    { ...recordingCard('R2'), id: 'rc2' },
    { ...newConnection('n1', 'mw', '#c0392b'), id: 'th', toItem: `place:${SEED.place}` } as BoardElement,
  ];
  const sub = boardWith(SEED.subBoard, caseId, [{ ...photoCard('i-sub'), id: 'ph2' }], SEED.topBoard);
  await db.cases.put(caseWith(caseId, 'Napad na bank'));
  await db.boards.bulkPut([boardWith(SEED.topBoard, caseId, elements), sub]);
  await db.persons.bulkPut([person, other]);
  await db.places.put(place);
  await db.maps.put(map);
  await db.timelines.put(timeline);
  await db.events.put(event);
  await db.settings.put({ key: SETTINGS_KEYS.bts, value: [station] });
  await db.links.put({
    id: 'L',
    caseId,
    a: { type: 'boardElement', docId: SEED.topBoard, itemId: 'n1' },
    b: { type: 'mapShape', docId: 'M', itemId: 'sh1' },
    note: 'ten sam',
    createdAt: 3,
  });
  await db.images.bulkPut([image('i-photo', caseId, 40), image('i-sub', caseId, 20), image('i-person', null, 30), image('i-event', caseId), image('i-item', caseId), image('poster', caseId)]);
  await db.media.bulkPut([
    recording('R1', caseId, 64, { posterImageId: 'poster', mime: 'video/mp4' }),
    { ...recording('R2', caseId, 10), name: 'bez-pliku.mp4', blob: undefined },
  ]);
}

/** A manifest of the record fixtures, changed by `edit`, as read contents; its image and recording bytes come along. */
export function manifestContents(edit: (manifest: JsonObject) => JsonObject = (manifest) => manifest): ArchiveContents {
  const raw = edit(validManifest());
  const data = raw.data as JsonObject;
  const manifest = parseArchiveManifest(raw);
  const files = new Map<string, Uint8Array | Blob>();
  for (const entry of manifest.data.images) files.set(entry.file, bytes(12, 3));
  for (const entry of manifest.data.media) if (entry.file !== undefined) files.set(entry.file, new Blob([bytes(20, 4)]));
  return { manifest, files, preEvents: !Object.prototype.hasOwnProperty.call(data, 'events') };
}
