// Legacy dated tags (`times`) become case events: a person at a place at a time.
// Pure: the start-up migration, the folder load and the archive import run it.
import type { Board, BoardElement } from '../boardRecords';
import type { CaseEvent, MapDocument, MapShape, Timeline, TimelineItem } from '../registryRecords';
import { MAX_EVENTS_PER_CASE, MAX_PERSONS_PER_EVENT } from '../limits';
import { getOwn, newId } from '../recordHelpers';
import { placeIdOfItem } from '../activityText';
import { cleanTitle, firstCleanLine } from './datedTags';
import { replaceById } from './markerConversion';

export interface DatedTagData {
  boards: Board[];
  maps: MapDocument[];
  timelines: Timeline[];
  events: CaseEvent[];
}

export interface DatedTagConversion {
  /** Documents that held `times`, with the tags removed (except from items kept for lack of room). */
  boards: Board[];
  maps: MapDocument[];
  timelines: Timeline[];
  /** New and changed case events. */
  events: CaseEvent[];
  /** Stays not converted for lack of room. */
  left: number;
}

export interface ExistenceTests {
  person(id: string): boolean;
  place(id: string): boolean;
}

interface Stay {
  caseId: string;
  personId: string;
  placeId: string;
  time: number;
  title: string;
  /** <document id>:<item id> of what carried the tag. */
  source?: string;
}

const hasTimes = (item: { times?: unknown }) => item.times !== undefined;
const timesOf = (item: { times?: number[] }) => (Array.isArray(item.times) ? item.times : []);

function elementTitle(el: BoardElement): string {
  switch (el.kind) {
    case 'note':
    case 'heading':
      return firstCleanLine(el.text);
    case 'photo':
      return firstCleanLine(el.caption);
    case 'connection':
      return firstCleanLine(el.label);
    default:
      return '';
  }
}

function shapeTitle(shape: MapShape): string {
  if (shape.kind === 'marker') return firstCleanLine(shape.label);
  if (shape.kind === 'text') return firstCleanLine(shape.text);
  return firstCleanLine(shape.note);
}

function annotationStays(
  item: { mentions?: string[]; places?: string[]; times?: number[] },
  caseId: string,
  title: string,
  source: string,
): Stay[] {
  const stays: Stay[] = [];
  for (const personId of item.mentions ?? [])
    for (const placeId of item.places ?? [])
      for (const time of timesOf(item)) stays.push({ caseId, personId, placeId, time, title, source });
  return stays;
}

/** A thread between a person card and a place (a place card, or a place pin inside a map window). */
function threadStays(board: Board, el: BoardElement, byId: Record<string, BoardElement>): Stay[] {
  if (el.kind !== 'connection') return [];
  const from = getOwn(byId, el.fromId);
  const to = getOwn(byId, el.toId);
  const isPersonEnd = (end: BoardElement | undefined, item: string | undefined) =>
    end?.kind === 'person' && item === undefined;
  const personId = isPersonEnd(from, el.fromItem)
    ? (from as Extract<BoardElement, { kind: 'person' }>).personId
    : isPersonEnd(to, el.toItem)
      ? (to as Extract<BoardElement, { kind: 'person' }>).personId
      : undefined;
  const placeOf = (end: BoardElement | undefined, item: string | undefined): string | undefined => {
    if (end?.kind === 'placeCard' && item === undefined) return end.placeId;
    if (end?.kind === 'mapWindow' && item !== undefined) return placeIdOfItem(item) ?? undefined;
    return undefined;
  };
  const placeId = from?.kind === 'person' ? placeOf(to, el.toItem) : placeOf(from, el.fromItem);
  if (personId === undefined || placeId === undefined) return [];
  const title = cleanTitle(el.label);
  return timesOf(el).map((time) => ({
    caseId: board.caseId,
    personId,
    placeId,
    time,
    title,
    source: `${board.id}:${el.id}`,
  }));
}

function collectStays(data: DatedTagData): Stay[] {
  const stays: Stay[] = [];
  for (const board of data.boards) {
    if (!board.elements.some(hasTimes)) continue;
    const byId: Record<string, BoardElement> = {};
    for (const el of board.elements) byId[el.id] = el;
    for (const el of board.elements) {
      if (timesOf(el).length === 0) continue;
      const source = `${board.id}:${el.id}`;
      stays.push(...annotationStays(el, board.caseId, elementTitle(el), source));
      stays.push(...threadStays(board, el, byId));
    }
  }
  for (const map of data.maps) {
    for (const shape of map.shapes) {
      if (timesOf(shape).length === 0) continue;
      stays.push(...annotationStays(shape, map.caseId, shapeTitle(shape), `${map.id}:${shape.id}`));
    }
  }
  for (const timeline of data.timelines) {
    for (const item of timeline.events) {
      const title = firstCleanLine(item.title);
      const source = `${timeline.id}:${item.id}`;
      for (const personId of item.mentions ?? []) {
        for (const placeId of item.places ?? []) {
          stays.push({ caseId: timeline.caseId, personId, placeId, time: item.start, title });
          for (const time of timesOf(item)) {
            if (time !== item.start) stays.push({ caseId: timeline.caseId, personId, placeId, time, title, source });
          }
        }
      }
    }
  }
  return stays;
}

const eventKey = (caseId: string, start: number, placeId: string) => JSON.stringify([caseId, start, placeId]);

function withoutTimes<T extends { times?: number[] }>(item: T): T {
  const { times: _times, ...rest } = item;
  return rest as T;
}

export function convertDatedTagsToEvents(
  data: DatedTagData,
  exists: ExistenceTests,
  now: number = Date.now(),
): DatedTagConversion {
  const index = new Map<string, CaseEvent>();
  const perCase = new Map<string, number>();
  for (const event of data.events) {
    perCase.set(event.caseId, (perCase.get(event.caseId) ?? 0) + 1);
    if (event.start !== null && event.placeId !== null) {
      const key = eventKey(event.caseId, event.start, event.placeId);
      if (!index.has(key)) index.set(key, event);
    }
  }
  /** Events made or changed in this run, by id (the latest value). */
  const touched = new Map<string, CaseEvent>();
  const kept = new Set<string>();
  let left = 0;

  for (const stay of collectStays(data)) {
    if (!exists.person(stay.personId) || !exists.place(stay.placeId)) continue;
    const key = eventKey(stay.caseId, stay.time, stay.placeId);
    let event = index.get(key);
    if (!event) {
      const count = perCase.get(stay.caseId) ?? 0;
      if (count >= MAX_EVENTS_PER_CASE) {
        left++;
        if (stay.source !== undefined) kept.add(stay.source);
        continue;
      }
      event = {
        id: newId(),
        caseId: stay.caseId,
        title: stay.title || 'Pobyt',
        start: stay.time,
        end: null,
        placeId: stay.placeId,
        personIds: [],
        description: '',
        notes: '',
        photoImageId: null,
        createdAt: now,
        updatedAt: now,
      };
      perCase.set(stay.caseId, count + 1);
      index.set(key, event);
      touched.set(event.id, event);
    }
    if (!event.personIds.includes(stay.personId) && event.personIds.length < MAX_PERSONS_PER_EVENT) {
      // An event from the input is copied once, so the input stays unchanged.
      const base = touched.has(event.id) ? event : { ...event, updatedAt: now };
      const next: CaseEvent = {
        ...base,
        personIds: [...base.personIds, stay.personId],
        title: base.title === 'Pobyt' && stay.title ? stay.title : base.title,
      };
      index.set(key, next);
      touched.set(next.id, next);
    }
  }

  const strip = <T extends { id: string; times?: number[] }>(docId: string, items: T[]): T[] =>
    items.map((item) => (hasTimes(item) && !kept.has(`${docId}:${item.id}`) ? withoutTimes(item) : item));
  const boards = data.boards
    .filter((b) => b.elements.some(hasTimes))
    .map((b) => ({ ...b, elements: strip(b.id, b.elements as (BoardElement & { times?: number[] })[]) as BoardElement[] }));
  const maps = data.maps
    .filter((m) => m.shapes.some(hasTimes))
    .map((m) => ({ ...m, shapes: strip(m.id, m.shapes) }));
  const timelines = data.timelines
    .filter((t) => t.events.some(hasTimes))
    .map((t) => ({ ...t, events: strip<TimelineItem>(t.id, t.events) }));
  return { boards, maps, timelines, events: [...touched.values()], left };
}

export function mergeDatedTagConversion<D extends DatedTagData>(data: D, result: DatedTagConversion): D {
  const knownEvents = new Set(data.events.map((e) => e.id));
  return {
    ...data,
    boards: replaceById(data.boards, result.boards),
    maps: replaceById(data.maps, result.maps),
    timelines: replaceById(data.timelines, result.timelines),
    events: [...replaceById(data.events, result.events), ...result.events.filter((e) => !knownEvents.has(e.id))],
  };
}

export interface TaggedData {
  boards?: Board[];
  maps?: MapDocument[];
  timelines?: Timeline[];
}

/** Removes `times` from every element, shape and timeline item; documents without any stay the same objects. */
export function stripDatedTags<D extends TaggedData>(data: D): D {
  const strip = <T extends { times?: number[] }>(items: T[]): T[] | null =>
    items.some(hasTimes) ? items.map((i) => (hasTimes(i) ? withoutTimes(i) : i)) : null;
  const out: D = { ...data };
  if (data.boards)
    out.boards = data.boards.map((b) => {
      const elements = strip(b.elements as (BoardElement & { times?: number[] })[]);
      return elements ? { ...b, elements: elements as BoardElement[] } : b;
    });
  if (data.maps)
    out.maps = data.maps.map((m) => {
      const shapes = strip(m.shapes);
      return shapes ? { ...m, shapes } : m;
    });
  if (data.timelines)
    out.timelines = data.timelines.map((t) => {
      const events = strip(t.events);
      return events ? { ...t, events } : t;
    });
  return out;
}
