// Describers of changes to records outside documents: cases, the registry,
// stations and archive imports.
import type { Board, Case } from './boardRecords';
import type { BtsStation, CaseEvent, Person, Place } from './registryRecords';
import type { ActivityInput, PlaceMapContext } from './activityTypes';
import {
  CASE_PRIORITY_WORDS,
  CASE_STATUS_WORDS,
  EVENT_FIELD_WORDS,
  NO_PRIORITY_WORD,
  PERSON_FIELD_WORDS,
  PLACE_FIELD_WORDS,
  boardsPhrase,
  casesPhrase,
  changedKeys,
  placeItemId,
  quoteForLog,
  withSubject,
} from './activityText';

function changedFields(before: object, after: object): string[] {
  return changedKeys(before, after).filter((k) => k !== 'updatedAt');
}

function wordOf(words: Readonly<Record<string, string>>, field: string): string | undefined {
  return Object.prototype.hasOwnProperty.call(words, field) ? words[field] : undefined;
}

/** "Zmieniono <word> <noun>" for one worded field, "Zmieniono <noun>" for several; null for none. */
function fieldLabel(
  fields: string[],
  words: Readonly<Record<string, string>>,
  noun: string,
  quoted: string,
): { label: string; field: string } | null {
  const worded = fields.filter((f) => wordOf(words, f) !== undefined);
  if (worded.length === 0) return null;
  if (worded.length === 1) {
    return { label: withSubject(`Zmieniono ${wordOf(words, worded[0])} ${noun}`, quoted), field: worded[0] };
  }
  return { label: withSubject(`Zmieniono ${noun}`, quoted), field: '*' };
}

// Persons.

export function describePersonAdded(displayName: string, id: string): ActivityInput {
  return {
    label: withSubject('Dodano osobę', quoteForLog(displayName)),
    key: `person:${id}`,
    added: true,
    registry: { kind: 'person', id },
  };
}

export function describePersonChange(
  before: Person,
  after: Person,
  displayName: (p: Person) => string,
): ActivityInput | null {
  const q = quoteForLog(displayName(after));
  const found = fieldLabel(changedFields(before, after), PERSON_FIELD_WORDS, 'osoby', q);
  if (!found) return null;
  return {
    label: found.label,
    registry: { kind: 'person', id: after.id },
    key: `person-${found.field}:${after.id}`,
    foldInto: `person:${after.id}`,
    addedLabel: withSubject('Dodano osobę', q),
  };
}

export function describePersonDeleted(displayName: string): ActivityInput {
  return { label: withSubject('Usunięto osobę', quoteForLog(displayName)) };
}

// Places.

function placeContext(id: string, c: PlaceMapContext | null): Partial<ActivityInput> {
  if (!c) return { registry: { kind: 'place', id } };
  return {
    doc: { kind: 'map', id: c.mapId },
    caseId: c.caseId,
    target: { type: 'mapShape', docId: c.mapId, itemId: placeItemId(id) },
  };
}

function placeAddedLabel(place: Place, c: PlaceMapContext | null): string {
  const label = withSubject('Dodano miejsce', quoteForLog(place.name));
  return c ? `${label} na mapie ${quoteForLog(c.mapName)}` : label;
}

export function describePlaceAdded(place: Place, c: PlaceMapContext | null): ActivityInput {
  return {
    label: placeAddedLabel(place, c),
    key: `place:${place.id}`,
    added: true,
    subject: place.id,
    ...placeContext(place.id, c),
  };
}

function samePoints(a: { x: number; y: number }[] | undefined, b: { x: number; y: number }[] | undefined): boolean {
  return JSON.stringify(a ?? null) === JSON.stringify(b ?? null);
}

export function describePlaceChange(before: Place, after: Place, c: PlaceMapContext | null): ActivityInput | null {
  const fields = changedFields(before, after);
  const q = quoteForLog(after.name);
  const context = placeContext(after.id, c);
  if (fields.length === 1 && fields[0] === 'location') {
    const was = before.location;
    const now = after.location;
    let label: string;
    if (!now) label = 'Usunięto lokalizację miejsca';
    else if (!was) label = 'Ustawiono lokalizację miejsca';
    else if (
      was.basemap === now.basemap &&
      was.point.x === now.point.x &&
      was.point.y === now.point.y &&
      samePoints(was.area, now.area)
    )
      label = 'Zmieniono wygląd obszaru miejsca';
    else label = 'Przesunięto miejsce';
    return {
      label: withSubject(label, q),
      ...context,
      weak: true,
      subject: after.id,
      key: `loc:${after.id}`,
    };
  }
  const found = fieldLabel(fields, PLACE_FIELD_WORDS, 'miejsca', q);
  if (!found) return null;
  return {
    label: found.label,
    ...context,
    subject: after.id,
    key: `place-${found.field}:${after.id}`,
    foldInto: `place:${after.id}`,
    addedLabel: placeAddedLabel(after, c),
  };
}

export function describePlaceDeleted(place: Place): ActivityInput {
  return { label: withSubject('Usunięto miejsce', quoteForLog(place.name)), subject: place.id };
}

// Case events.

function eventQuote(event: CaseEvent): string {
  return quoteForLog(event.title) || quoteForLog('Wydarzenie');
}

export function describeCaseEventAdded(event: CaseEvent): ActivityInput {
  return {
    label: withSubject('Dodano wydarzenie', eventQuote(event)),
    key: `case-event:${event.id}`,
    added: true,
    caseId: event.caseId,
    subject: event.id,
    registry: { kind: 'event', id: event.id },
  };
}

export function describeCaseEventChange(before: CaseEvent, after: CaseEvent): ActivityInput | null {
  const words = [
    ...new Set(
      changedFields(before, after)
        .map((f) => wordOf(EVENT_FIELD_WORDS, f))
        .filter((w): w is string => w !== undefined),
    ),
  ];
  if (words.length === 0) return null;
  const q = eventQuote(after);
  const one = words.length === 1;
  return {
    label: withSubject(one ? `Zmieniono ${words[0]} wydarzenia` : 'Zmieniono wydarzenie', q),
    caseId: after.caseId,
    subject: after.id,
    registry: { kind: 'event', id: after.id },
    key: `case-event-${one ? words[0] : '*'}:${after.id}`,
    foldInto: `case-event:${after.id}`,
    addedLabel: withSubject('Dodano wydarzenie', q),
  };
}

export function describeCaseEventDeleted(event: CaseEvent): ActivityInput {
  return {
    label: withSubject('Usunięto wydarzenie', eventQuote(event)),
    caseId: event.caseId,
    subject: event.id,
  };
}

// Cell-tower stations.

export function describeBtsAdded(station: BtsStation): ActivityInput {
  return {
    label: withSubject('Dodano stację BTS', quoteForLog(station.name)),
    registry: { kind: 'bts', id: station.id },
    key: `bts:${station.id}`,
    added: true,
  };
}

export function describeBtsChange(before: BtsStation, after: BtsStation): ActivityInput | null {
  const fields = changedKeys(before, after);
  if (fields.length === 0) return null;
  const q = quoteForLog(after.name);
  const verb = fields.every((f) => f === 'center') ? 'Przesunięto stację BTS' : 'Zmieniono stację BTS';
  return {
    label: withSubject(verb, q),
    registry: { kind: 'bts', id: after.id },
    key: `bts-edit:${after.id}`,
    foldInto: `bts:${after.id}`,
    addedLabel: withSubject('Dodano stację BTS', q),
  };
}

export function describeBtsDeleted(station: BtsStation): ActivityInput {
  return { label: withSubject('Usunięto stację BTS', quoteForLog(station.name)) };
}

// Cases and imports.

export function describeCaseChange(before: Case, after: Case): ActivityInput | null {
  const q = quoteForLog(after.name);
  const wasStatus = before.status ?? 'open';
  const nowStatus = after.status ?? 'open';
  if (wasStatus !== nowStatus) {
    return {
      label: `${withSubject('Status quovr', q)}: ${CASE_STATUS_WORDS[nowStatus] ?? nowStatus}`,
      key: `case-status:${after.id}`,
      caseId: after.id,
    };
  }
  if (before.priority !== after.priority) {
    const word = after.priority ? (CASE_PRIORITY_WORDS[after.priority] ?? after.priority) : NO_PRIORITY_WORD;
    return {
      label: `${withSubject('Priorytet quovr', q)}: ${word}`,
      key: `case-priority:${after.id}`,
      caseId: after.id,
    };
  }
  return null;
}

export function describeImport(cases: readonly Case[], boards: readonly Board[]): ActivityInput {
  let label: string;
  if (cases.length === 1) label = `Zaimportowano quovra ${quoteForLog(cases[0].name)}`;
  else if (cases.length > 1) label = `Zaimportowano ${casesPhrase(cases.length)}`;
  else if (boards.length === 1) label = withSubject('Zaimportowano tablicę', quoteForLog(boards[0].name));
  else label = `Zaimportowano ${boardsPhrase(boards.length)}`;
  const caseId = cases[0]?.id ?? boards[0]?.caseId;
  return caseId === undefined ? { label } : { label, caseId };
}
