// Small records for the tests of links, relations and the focus highlight.
import type { Board, BoardElement, ConnectionElement, NoteElement } from '../../model/boardRecords';
import {
  newConnection,
  newMapWindow,
  newNote,
  newPhoto,
  newTimelineWindow,
} from '../../model/elementFactories';
import { newBoard, newMap, newTimeline, newTimelineItem } from '../../model/recordFactories';
import type { Link, LinkEndpoint, MapDocument, MapShape, Timeline } from '../../model/registryRecords';

export const at = { x: 0, y: 0 };

export function note(id: string, text = ''): NoteElement {
  return { ...newNote(at, 'caveat'), id, text };
}

export function photo(id: string, caption = ''): BoardElement {
  return { ...newPhoto(at, 'img', 100, 100), id, caption };
}

export function thread(
  id: string,
  fromId: string,
  toId: string,
  items: { fromItem?: string; toItem?: string } = {},
): ConnectionElement {
  return { ...newConnection(fromId, toId), id, ...items };
}

export function mapWindow(id: string, mapId: string): BoardElement {
  return { ...newMapWindow(at, mapId, { center: { x: 0, y: 0 }, zoom: 0 }), id };
}

export function timelineWindow(id: string, timelineId: string): BoardElement {
  return { ...newTimelineWindow(at, timelineId, { start: 0, end: 1 }), id };
}

export function board(id: string, caseId: string, elements: BoardElement[], name = `Tablica ${id}`): Board {
  return { ...newBoard(caseId, name), id, elements };
}

export function marker(id: string, label = ''): MapShape {
  return { id, kind: 'marker', color: '#000', point: { x: 0, y: 0 }, label, icon: 'pin' };
}

export function mapDoc(
  id: string,
  caseId: string,
  shapes: MapShape[] = [],
  patch: Partial<MapDocument> = {},
): MapDocument {
  return { ...newMap(caseId, `Mapa ${id}`), id, shapes, ...patch };
}

export function timelineDoc(id: string, caseId: string, itemIds: string[] = []): Timeline {
  const events = itemIds.map((itemId) => ({ ...newTimelineItem(0, ''), id: itemId, title: `Zdarzenie ${itemId}` }));
  return { ...newTimeline(caseId, `Oś ${id}`), id, events };
}

export const onBoard = (docId: string, itemId: string): LinkEndpoint => ({ type: 'boardElement', docId, itemId });
export const onMap = (docId: string, itemId: string): LinkEndpoint => ({ type: 'mapShape', docId, itemId });
export const onTimeline = (docId: string, itemId: string): LinkEndpoint => ({ type: 'timelineEvent', docId, itemId });

export function link(id: string, caseId: string, a: LinkEndpoint, b: LinkEndpoint): Link {
  return { id, caseId, a, b, note: '', createdAt: 0 };
}

export function byId<T extends { id: string }>(...records: T[]): Record<string, T> {
  return Object.fromEntries(records.map((record) => [record.id, record]));
}

/** An endpoint as "<type>:<docId>:<itemId>", for reading a table of cases; not a key. */
export function refText(ref: LinkEndpoint): string {
  return `${ref.type}:${ref.docId}:${ref.itemId}`;
}
