// The palette's index: one group per kind of thing, each entry holding the
// result it shows and the folded text a query is matched against.
import type { Board, BoardElement, Case } from '../../model/boardRecords';
import { getOwn, personDisplayName } from '../../model/recordHelpers';
import type { CaseEvent, MapDocument, Person, Place, Timeline } from '../../model/registryRecords';
import { phoneDigits } from '../../registry/phoneIndex';
import { foldForSearch } from '../../registry/mentions/foldForSearch';
import { PLACE_CATEGORY_LABELS, placeDisplayName } from '../../model/placeVocabulary';
import { eventDisplayTitle } from '../../registry/eventDisplayTitle';
import { formatEventWhen } from '../../registry/formatWhen';
import { searchLabel, squashSpaces } from './searchText';
import type { SearchEntry, SearchGroup, SearchResult } from './searchTypes';

/** A command as the index sees it. */
export interface SnapshotCommand {
  id: string;
  label: string;
  keys?: string;
}

/** The record collections searched, taken once when the palette opens. */
export interface SearchSnapshot {
  cases: readonly Case[];
  boards: Readonly<Record<string, Board>>;
  maps: Readonly<Record<string, MapDocument>>;
  timelines: Readonly<Record<string, Timeline>>;
  persons: Readonly<Record<string, Person>>;
  places: Readonly<Record<string, Place>>;
  events: Readonly<Record<string, CaseEvent>>;
  commands: readonly SnapshotCommand[];
}

const DOC_SUB_PREFIX = { board: 'Tablica · ', map: 'Mapa · ', timeline: 'Oś czasu · ' } as const;

function labelled(result: SearchResult): SearchEntry {
  return { result, text: foldForSearch(result.label) };
}

function caseNames(cases: readonly Case[]): Map<string, string> {
  return new Map(cases.map((c) => [c.id, c.name]));
}

function docEntries(snapshot: SearchSnapshot, names: Map<string, string>): SearchEntry[] {
  const entries: SearchEntry[] = [];
  const add = (docKind: keyof typeof DOC_SUB_PREFIX, doc: { id: string; name: string; caseId: string }) =>
    entries.push(
      labelled({ kind: 'doc', docKind, id: doc.id, label: doc.name, sub: DOC_SUB_PREFIX[docKind] + (names.get(doc.caseId) ?? '') }),
    );
  for (const board of Object.values(snapshot.boards)) add('board', board);
  for (const map of Object.values(snapshot.maps)) add('map', map);
  for (const timeline of Object.values(snapshot.timelines)) add('timeline', timeline);
  return entries;
}

/** A person found by the display name and by every phone, with or without its blanks and dashes. */
export function personSearchEntry(person: Person): SearchEntry {
  const label = personDisplayName(person);
  const phones = person.phones ?? [];
  const sub = person.family !== '' ? person.family : phones.length > 0 ? phones[0].number : undefined;
  const result: SearchResult = { kind: 'person', id: person.id, label };
  if (sub !== undefined) result.sub = sub;
  const text = [label, ...phones.flatMap((phone) => [phone.number, phoneDigits(phone.number)])].join(' ');
  return { result, text: foldForSearch(text) };
}

function placeEntry(place: Place): SearchEntry {
  const sub = getOwn(PLACE_CATEGORY_LABELS, place.category);
  const result: SearchResult = { kind: 'place', id: place.id, label: placeDisplayName(place) };
  if (sub !== undefined) result.sub = sub;
  return labelled(result);
}

function eventEntry(event: CaseEvent): SearchEntry {
  const when = formatEventWhen(event);
  const result: SearchResult = { kind: 'event', id: event.id, label: eventDisplayTitle(event) };
  if (when !== '') result.sub = when;
  return labelled(result);
}

/** The text an element is listed by; empty for kinds that show no text of their own. */
function primaryText(element: BoardElement): string {
  switch (element.kind) {
    case 'note':
    case 'heading':
      return element.text ?? '';
    case 'photo':
      return element.caption ?? '';
    case 'connection':
      return element.label ?? '';
    case 'recording':
      return [element.title ?? '', ...(element.moments ?? []).map((moment) => moment.label ?? '')].join('\n');
    default:
      return '';
  }
}

/** The board's elements that show a text or carry a note, found by either. */
export function elementSearchEntries(board: Board, caseName: string): SearchEntry[] {
  const sub = caseName !== '' ? `${board.name} · ${caseName}` : board.name;
  const entries: SearchEntry[] = [];
  for (const element of board.elements) {
    const primary = primaryText(element);
    const note = element.note ?? '';
    const label = searchLabel(squashSpaces(primary) !== '' ? primary : note);
    if (label === '') continue;
    entries.push({
      result: { kind: 'element', id: element.id, label, sub, boardId: board.id },
      text: foldForSearch(`${squashSpaces(primary)} ${note}`),
    });
  }
  return entries;
}

function commandEntry(command: SnapshotCommand): SearchEntry {
  const result: SearchResult = { kind: 'command', id: command.id, label: command.label };
  if (command.keys !== undefined) result.keys = command.keys;
  return labelled(result);
}

/** The seven groups, each in the order of its store's records. */
export function buildSearchIndex(snapshot: SearchSnapshot): SearchGroup[] {
  const names = caseNames(snapshot.cases);
  return [
    ['Quovra', snapshot.cases.map((c) => labelled({ kind: 'case', id: c.id, label: c.name }))],
    ['Dokumenty', docEntries(snapshot, names)],
    ['Osoby', Object.values(snapshot.persons).map(personSearchEntry)],
    ['Miejsca', Object.values(snapshot.places).map(placeEntry)],
    ['Wydarzenia', Object.values(snapshot.events).map(eventEntry)],
    ['Elementy tablic', Object.values(snapshot.boards).flatMap((board) => elementSearchEntries(board, names.get(board.caseId) ?? ''))],
    ['Polecenia', snapshot.commands.map(commandEntry)],
  ];
}
