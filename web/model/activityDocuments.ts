// Describers of changes inside documents: boards, maps and timelines.
import type { Board, BoardElement } from './boardRecords';
import type { MapDocument, MapShape, Timeline, TimelineItem } from './registryRecords';
import type { ActivityInput, ActivityNameResolvers } from './activityTypes';
import {
  changedKeys,
  diffById,
  elementWords,
  elementsGenitivePhrase,
  elementsPhrase,
  eventsPhrase,
  placeItemId,
  placesPhrase,
  quoteForLog,
  shapeWord,
  shapesPhrase,
  withSubject,
} from './activityText';

const IGNORED_FIELDS = new Set(['mentions', 'times', 'places', 'updatedAt']);
const TEXT_FIELDS = new Set(['text', 'caption', 'label']);
const GEOMETRY_FIELDS = new Set(['x', 'y', 'width', 'height', 'rotation', 'z']);
const SIZE_FIELDS = new Set(['width', 'height', 'rotation']);

/** The key of the entry that reports adding a board element; edits of its text fold into it. */
export const addedElementKey = (elementId: string): string => `el:${elementId}`;

function meaningfulChanges(was: object, now: object): string[] {
  return changedKeys(was, now).filter((k) => !IGNORED_FIELDS.has(k));
}

/**
 * The merge key of an edit of these items: one item's key is its own, and
 * several items share a key only with a later edit of the very same set, so
 * typing into one card merges while edits of different things stay apart.
 */
function editKey(prefix: string, ids: readonly string[]): string {
  return `${prefix}:${ids.length === 1 ? ids[0] : JSON.stringify([...ids].sort())}`;
}

function elementText(el: BoardElement, names: ActivityNameResolvers): string {
  switch (el.kind) {
    case 'note':
    case 'heading':
      return el.text;
    case 'photo':
      return el.caption;
    case 'boardLink':
      return names.board(el.boardId) ?? '';
    case 'person':
      return names.person(el.personId) ?? '';
    case 'placeCard':
      return names.place(el.placeId) ?? '';
    case 'mapWindow':
      return names.map(el.mapId) ?? '';
    case 'timelineWindow':
      return names.timeline(el.timelineId) ?? '';
    case 'eventCard':
      return names.event(el.eventId) ?? '';
    case 'chronicleCard':
    case 'recording':
      return el.title;
    default:
      return '';
  }
}

function threadEndName(board: Board, id: string, names: ActivityNameResolvers): string {
  const el = board.elements.find((e) => e.id === id);
  if (!el) return 'element';
  const quoted = quoteForLog(elementText(el, names));
  return quoted ? quoted.slice(1, -1) : elementWords(el.kind).nominative;
}

type ChangeClass = 'text' | 'moved' | 'resized' | 'other';
const CLASS_ORDER: ChangeClass[] = ['text', 'moved', 'resized', 'other'];

function classify(keys: string[]): ChangeClass | null {
  if (keys.length === 0) return null;
  if (keys.some((k) => TEXT_FIELDS.has(k))) return keys.every((k) => TEXT_FIELDS.has(k)) ? 'text' : 'other';
  if (keys.every((k) => GEOMETRY_FIELDS.has(k))) return keys.some((k) => SIZE_FIELDS.has(k)) ? 'resized' : 'moved';
  return 'other';
}

export function describeBoardChange(before: Board, after: Board, names: ActivityNameResolvers): ActivityInput | null {
  if (before.elements === after.elements) return null;
  const base = { doc: { kind: 'board' as const, id: after.id }, caseId: after.caseId };
  const target = (el: BoardElement) => ({ type: 'boardElement' as const, docId: after.id, itemId: el.id });
  const q = (el: BoardElement) => quoteForLog(elementText(el, names));
  const { added, removed, changed } = diffById(before.elements, after.elements);

  if (added.length > 0) {
    const a = added[0];
    if (added.length > 1) return { ...base, label: `Dodano ${elementsPhrase(added.length)}`, target: target(a) };
    const label =
      a.kind === 'connection'
        ? `Połączono nitką: ${threadEndName(after, a.fromId, names)} ↔ ${threadEndName(after, a.toId, names)}`
        : withSubject(`Dodano ${elementWords(a.kind).accusative}`, q(a));
    return { ...base, label, target: target(a), key: addedElementKey(a.id), added: true };
  }

  if (removed.length > 0) {
    const r = removed[0];
    if (removed.length > 1) return { ...base, label: `Usunięto ${elementsPhrase(removed.length)}` };
    const label =
      r.kind === 'connection'
        ? `Usunięto nitkę: ${threadEndName(before, r.fromId, names)} ↔ ${threadEndName(before, r.toId, names)}`
        : withSubject(`Usunięto ${elementWords(r.kind).accusative}`, q(r));
    return { ...base, label };
  }

  const byClass = new Map<ChangeClass, BoardElement[]>();
  for (const pair of changed) {
    const cls = classify(meaningfulChanges(pair.was, pair.now));
    if (!cls) continue;
    byClass.set(cls, [...(byClass.get(cls) ?? []), pair.now]);
  }
  const cls = CLASS_ORDER.find((c) => byClass.has(c));
  if (!cls) return null;
  const group = byClass.get(cls)!;
  const c = group[0];
  const words = elementWords(c.kind);
  const several = group.length > 1;

  if (cls === 'text') {
    if (several) return { ...base, label: `Zmieniono tekst ${elementsGenitivePhrase(group.length)}`, target: target(c) };
    const what = c.kind === 'photo' ? 'podpis zdjęcia' : c.kind === 'connection' ? 'opis nitki' : `tekst ${words.genitive}`;
    const entry: ActivityInput = {
      ...base,
      label: withSubject(`Zmieniono ${what}`, q(c)),
      target: target(c),
      key: `text:${c.id}`,
      foldInto: addedElementKey(c.id),
    };
    if (c.kind === 'note' || c.kind === 'heading') entry.addedLabel = withSubject(`Dodano ${words.accusative}`, q(c));
    return entry;
  }

  const verb = cls === 'moved' ? 'Przesunięto' : cls === 'resized' ? 'Zmieniono rozmiar' : 'Zmieniono';
  const label = several
    ? `${verb} ${cls === 'resized' ? elementsGenitivePhrase(group.length) : elementsPhrase(group.length)}`
    : withSubject(`${verb} ${cls === 'resized' ? words.genitive : words.accusative}`, q(c));
  const key = cls === 'other' ? editKey('other', group.map((el) => el.id)) : `${cls}:${after.id}`;
  return { ...base, label, target: target(c), key };
}

function shapeText(shape: MapShape): string {
  if (shape.kind === 'text') return shape.text;
  if (shape.kind === 'marker') return shape.label;
  return '';
}

function describeShapes(before: MapDocument, after: MapDocument): ActivityInput | null {
  const base = { doc: { kind: 'map' as const, id: after.id }, caseId: after.caseId };
  const target = (s: MapShape) => ({ type: 'mapShape' as const, docId: after.id, itemId: s.id });
  const q = (s: MapShape) => quoteForLog(shapeText(s));
  const { added, removed, changed } = diffById(before.shapes, after.shapes);
  if (added.length > 0) {
    const a = added[0];
    if (added.length > 1) return { ...base, label: `Dodano ${shapesPhrase(added.length)}`, target: target(a) };
    return {
      ...base,
      label: withSubject(`Dodano ${shapeWord(a.kind)}`, q(a)),
      target: target(a),
      key: `shape:${a.id}`,
      added: true,
    };
  }
  if (removed.length > 0) {
    const r = removed[0];
    if (removed.length > 1) return { ...base, label: `Usunięto ${shapesPhrase(removed.length)}` };
    return { ...base, label: withSubject(`Usunięto ${shapeWord(r.kind)}`, q(r)) };
  }
  const pairs = changed
    .map((p) => ({ ...p, keys: changedKeys(p.was, p.now) }))
    .filter((p) => p.keys.length > 0);
  if (pairs.length === 0) return null;
  const c = pairs[0].now;
  if (
    pairs.length === 1 &&
    c.kind === 'text' &&
    pairs[0].keys.every((k) => k === 'text' || IGNORED_FIELDS.has(k))
  ) {
    return {
      ...base,
      label: withSubject('Zmieniono tekst', q(c)),
      target: target(c),
      key: `shape-text:${c.id}`,
      foldInto: `shape:${c.id}`,
      addedLabel: withSubject('Dodano tekst', q(c)),
    };
  }
  if (pairs.every((p) => p.keys.every((k) => k === 'points' || k === 'point'))) {
    return { ...base, label: `Przesunięto ${shapesPhrase(pairs.length)}`, target: target(c), key: `moved:${after.id}` };
  }
  const label =
    pairs.length === 1 ? withSubject(`Zmieniono ${shapeWord(c.kind)}`, q(c)) : `Zmieniono ${shapesPhrase(pairs.length)}`;
  return { ...base, label, target: target(c), key: editKey('shape-other', pairs.map((p) => p.now.id)) };
}

export function describeMapChange(
  before: MapDocument,
  after: MapDocument,
  names: ActivityNameResolvers,
): ActivityInput | null {
  const base = { doc: { kind: 'map' as const, id: after.id }, caseId: after.caseId };
  if (before.shapes !== after.shapes) {
    const entry = describeShapes(before, after);
    if (entry) return entry;
  }
  const m = quoteForLog(after.name);
  const was = before.placeIds;
  const now = after.placeIds;
  if (was && now && was !== now && JSON.stringify(was) !== JSON.stringify(now)) {
    const exists = (id: string) => names.place(id) !== undefined;
    const listed = now.filter((id) => !was.includes(id) && exists(id));
    const hidden = was.filter((id) => !now.includes(id) && exists(id));
    const onMap = (label: string) => withSubject(`${label} na mapie`, m);
    if (listed.length > 0) {
      const first = listed[0];
      const label =
        listed.length === 1
          ? onMap(withSubject('Dodano miejsce', quoteForLog(names.place(first))))
          : onMap(`Dodano ${placesPhrase(listed.length)}`);
      return {
        ...base,
        label,
        target: { type: 'mapShape', docId: after.id, itemId: placeItemId(first) },
        subject: first,
      };
    }
    if (hidden.length > 0) {
      const first = hidden[0];
      const label =
        hidden.length === 1
          ? onMap(withSubject('Ukryto miejsce', quoteForLog(names.place(first))))
          : onMap(`Ukryto ${placesPhrase(hidden.length)}`);
      return { ...base, label, subject: first };
    }
  }
  if (before.basemap !== after.basemap || before.style !== after.style) {
    return { ...base, label: withSubject('Zmieniono podkład mapy', m) };
  }
  return null;
}

export function describeTimelineChange(before: Timeline, after: Timeline): ActivityInput | null {
  const base = { doc: { kind: 'timeline' as const, id: after.id }, caseId: after.caseId };
  const target = (item: TimelineItem) => ({ type: 'timelineEvent' as const, docId: after.id, itemId: item.id });
  const q = (item: TimelineItem) => quoteForLog(item.title);
  if (before.events !== after.events) {
    const { added, removed, changed } = diffById(before.events, after.events);
    if (added.length > 0) {
      const a = added[0];
      if (added.length > 1) return { ...base, label: `Dodano ${eventsPhrase(added.length)}`, target: target(a) };
      return { ...base, label: withSubject('Dodano wydarzenie', q(a)), target: target(a), key: `event:${a.id}`, added: true };
    }
    if (removed.length > 0) {
      const r = removed[0];
      if (removed.length > 1) return { ...base, label: `Usunięto ${eventsPhrase(removed.length)}` };
      return { ...base, label: withSubject('Usunięto wydarzenie', q(r)) };
    }
    const pairs = changed
      .map((p) => ({ ...p, keys: meaningfulChanges(p.was, p.now) }))
      .filter((p) => p.keys.length > 0);
    if (pairs.length > 0) {
      const c = pairs[0].now;
      const keys = pairs[0].keys;
      if (pairs.length === 1 && keys.every((k) => k === 'title' || k === 'description')) {
        const word = keys.includes('title') ? 'tytuł' : 'opis';
        return {
          ...base,
          label: withSubject(`Zmieniono ${word} wydarzenia`, q(c)),
          target: target(c),
          key: `event-${word}:${c.id}`,
          foldInto: `event:${c.id}`,
          addedLabel: withSubject('Dodano wydarzenie', q(c)),
        };
      }
      if (pairs.every((p) => p.keys.every((k) => k === 'start' || k === 'end'))) {
        return { ...base, label: `Przesunięto ${eventsPhrase(pairs.length)}`, target: target(c), key: `moved:${after.id}` };
      }
      const label =
        pairs.length === 1 ? withSubject('Zmieniono wydarzenie', q(c)) : `Zmieniono ${eventsPhrase(pairs.length)}`;
      return { ...base, label, target: target(c), key: editKey('event-other', pairs.map((p) => p.now.id)) };
    }
  }
  if (before.categories !== after.categories && JSON.stringify(before.categories) !== JSON.stringify(after.categories)) {
    return { ...base, label: withSubject('Zmieniono kategorie osi czasu', quoteForLog(after.name)) };
  }
  return null;
}
