// Notices about maps, timelines and case events that did not come in whole:
// a record its reader refused (it stays in the database untouched and is
// never opened), one read with parts left out, one whose start-up step
// failed, and a remembered tab whose document did not open. The case drawer
// lists them under their case.
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';
import { polishPlural } from './activityText';
import { getOwn } from './recordHelpers';

export type NoticeDocKind = 'board' | 'map' | 'timeline' | 'event';

export type NoticeReason = 'unreadable' | 'partial' | 'startupStep' | 'failedToOpen';

export interface DocumentNotice {
  kind: NoticeDocKind;
  id: string;
  caseId: string | null;
  /** The document's name as stored ('' when it has none). */
  name: string;
  reason: NoticeReason;
  text: string;
}

const KIND_LABELS: Record<NoticeDocKind, string> = {
  board: 'Tablica',
  map: 'Mapa',
  timeline: 'Oś czasu',
  event: 'Wydarzenie',
};

const KIND_OBJECTS: Record<NoticeDocKind, string> = {
  board: 'tablicy',
  map: 'mapy',
  timeline: 'osi czasu',
  event: 'wydarzenia',
};

/** The document as a notice names it: its kind and name, or its id when it has no name. */
export function docLabel(kind: NoticeDocKind, name: string, id: string): string {
  return `${KIND_LABELS[kind]} „${name.trim() === '' ? id : name}”`;
}

export const unreadableText = (kind: NoticeDocKind, name: string, id: string): string =>
  `${docLabel(kind, name, id)} nie daje się odczytać: zapis jest uszkodzony albo pochodzi z nowszej wersji programu. Zostaje w bazie bez zmian i nie jest otwierany.`;

/** The fields a notice may name, as the user knows them. */
const FIELD_LABELS: Readonly<Record<string, string>> = {
  name: 'nazwa',
  title: 'tytuł',
  style: 'styl',
  bts: 'stacje BTS',
  showBts: 'stacje BTS',
  showPlaces: 'pokazywanie miejsc',
  showAllPlaces: 'podgląd wszystkich miejsc',
  placeIds: 'miejsca',
  placePinScale: 'wielkość pinezek',
  placeLabelScale: 'wielkość podpisów',
  categories: 'kategorie',
  start: 'początek',
  end: 'koniec',
  placeId: 'miejsce',
  personIds: 'osoby',
  description: 'opis',
  notes: 'notatki',
  photoImageId: 'zdjęcie',
  createdAt: 'data utworzenia',
  updatedAt: 'data zmiany',
};

const fieldLabel = (key: string): string => getOwn(FIELD_LABELS, key) ?? key;

export const partialText = (kind: NoticeDocKind, name: string, id: string, left: number, fields: readonly string[]) => {
  const parts: string[] = [];
  if (left > 0) parts.push(`pominięto ${polishPlural(left, 'element', 'elementy', 'elementów')}`);
  if (fields.length > 0) parts.push(`pominięto wartości pól: ${fields.map(fieldLabel).join(', ')}`);
  return `${docLabel(kind, name, id)}: ${parts.join('; ')}, których nie da się odczytać. Zostają zapisane bez zmian.`;
};

export const startupStepText = (kind: NoticeDocKind, name: string, id: string): string =>
  `${docLabel(kind, name, id)}: nie udało się przygotować go przy wczytaniu. Reszta danych wczytała się; szczegóły w konsoli.`;

export const failedToOpenText = (kind: NoticeDocKind, name: string, id: string): string =>
  `Nie udało się otworzyć ${KIND_OBJECTS[kind]} „${name.trim() === '' ? id : name}” przy ostatnim uruchomieniu, więc tym razem nie otwiera się sama. Wybierz ją z listy, by spróbować ponownie.`;

interface NoticesState {
  notices: readonly DocumentNotice[];
}

export const documentNoticesStore = createStore<NoticesState>()(() => ({ notices: [] }));

const sameNotice = (a: DocumentNotice, b: Pick<DocumentNotice, 'kind' | 'id' | 'reason'>) =>
  a.kind === b.kind && a.id === b.id && a.reason === b.reason;

/** Adds the notice, replacing an earlier one of the same document and reason. */
export function reportDocumentNotice(notice: DocumentNotice): void {
  documentNoticesStore.setState((s) => ({ notices: [...s.notices.filter((n) => !sameNotice(n, notice)), notice] }));
}

/** Removes the document's notices of these reasons (all when none is given). */
export function clearDocumentNotices(kind: NoticeDocKind, id: string, reasons?: readonly NoticeReason[]): void {
  const { notices } = documentNoticesStore.getState();
  const kept = notices.filter((n) => n.kind !== kind || n.id !== id || (reasons !== undefined && !reasons.includes(n.reason)));
  if (kept.length !== notices.length) documentNoticesStore.setState({ notices: kept });
}

export function useDocumentNotices<T>(selector: (state: NoticesState) => T): T {
  return useStore(documentNoticesStore, selector);
}
