// Small text functions and Polish word tables shared by the activity describers.

import { polishPlural } from './polishPlural';

export { polishPlural };

export const MAX_ACTIVITY_LABEL = 120;
const MAX_QUOTED = 40;

/** Cuts a text to at most `max` characters, the last being "…" when it was longer. */
export function cutText(text: string, max: number): string {
  const chars = Array.from(text);
  if (chars.length <= max) return text;
  return chars.slice(0, max - 1).join('') + '…';
}

export function cutLabel(label: string): string {
  return cutText(label, MAX_ACTIVITY_LABEL);
}

/** Whitespace collapsed and trimmed, cut to 40 characters, between „ and ”; empty stays empty. */
export function quoteForLog(text: string | null | undefined): string {
  const clean = (text ?? '').replace(/\s+/g, ' ').trim();
  if (!clean) return '';
  return `„${cutText(clean, MAX_QUOTED)}”`;
}

/** The label, a space and the quoted text; the label alone when the quoted text is empty. */
export function withSubject(label: string, quoted: string): string {
  return quoted ? `${label} ${quoted}` : label;
}

export const elementsPhrase = (n: number) => polishPlural(n, 'element', 'elementy', 'elementów');
export const elementsGenitivePhrase = (n: number) => (n === 1 ? `${n} elementu` : `${n} elementów`);
export const shapesPhrase = (n: number) => polishPlural(n, 'kształt', 'kształty', 'kształtów');
export const eventsPhrase = (n: number) => polishPlural(n, 'wydarzenie', 'wydarzenia', 'wydarzeń');
export const placesPhrase = (n: number) => polishPlural(n, 'miejsce', 'miejsca', 'miejsc');
export const boardsPhrase = (n: number) => polishPlural(n, 'tablicę', 'tablice', 'tablic');
export const casesPhrase = (n: number) => polishPlural(n, 'quovra', 'quovra', 'quovr');

export interface KindWords {
  accusative: string;
  genitive: string;
  nominative: string;
}

export const ELEMENT_KIND_WORDS: Readonly<Record<string, KindWords>> = {
  note: { accusative: 'notatkę', genitive: 'notatki', nominative: 'notatka' },
  heading: { accusative: 'nagłówek', genitive: 'nagłówka', nominative: 'nagłówek' },
  photo: { accusative: 'zdjęcie', genitive: 'zdjęcia', nominative: 'zdjęcie' },
  boardLink: { accusative: 'podtablicę', genitive: 'podtablicy', nominative: 'podtablica' },
  person: { accusative: 'kartę osoby', genitive: 'karty osoby', nominative: 'karta osoby' },
  placeCard: { accusative: 'kartę miejsca', genitive: 'karty miejsca', nominative: 'karta miejsca' },
  mapWindow: { accusative: 'okno mapy', genitive: 'okna mapy', nominative: 'okno mapy' },
  timelineWindow: { accusative: 'okno osi czasu', genitive: 'okna osi czasu', nominative: 'oś czasu' },
  eventCard: { accusative: 'kartę wydarzenia', genitive: 'karty wydarzenia', nominative: 'karta wydarzenia' },
  chronicleCard: { accusative: 'kronikę', genitive: 'kroniki', nominative: 'kronika' },
  phone: { accusative: 'kartę numeru', genitive: 'karty numeru', nominative: 'karta numeru' },
  recording: { accusative: 'nagranie', genitive: 'nagrania', nominative: 'nagranie' },
  connection: { accusative: 'nitkę', genitive: 'nitki', nominative: 'nitka' },
};

const FALLBACK_WORDS: KindWords = { accusative: 'element', genitive: 'elementu', nominative: 'element' };

export function elementWords(kind: string): KindWords {
  return Object.prototype.hasOwnProperty.call(ELEMENT_KIND_WORDS, kind) ? ELEMENT_KIND_WORDS[kind] : FALLBACK_WORDS;
}

export const SHAPE_KIND_WORDS: Readonly<Record<string, string>> = {
  freehand: 'rysunek',
  line: 'linię',
  area: 'obszar',
  marker: 'znacznik',
  text: 'tekst',
};

export function shapeWord(kind: string): string {
  return Object.prototype.hasOwnProperty.call(SHAPE_KIND_WORDS, kind) ? SHAPE_KIND_WORDS[kind] : 'kształt';
}

export const PERSON_FIELD_WORDS: Readonly<Record<string, string>> = {
  firstName: 'imię',
  lastName: 'nazwisko',
  family: 'rodzinę',
  nationality: 'narodowość',
  photoImageId: 'zdjęcie',
  relations: 'powiązania',
  notes: 'notatki',
  phones: 'telefony',
};

export const PLACE_FIELD_WORDS: Readonly<Record<string, string>> = {
  name: 'nazwę',
  description: 'opis',
  notes: 'notatki',
  category: 'kategorię',
  photoImageId: 'zdjęcie',
  icon: 'ikonę',
};

export const EVENT_FIELD_WORDS: Readonly<Record<string, string>> = {
  title: 'tytuł',
  start: 'czas',
  end: 'czas',
  placeId: 'miejsce',
  personIds: 'osoby',
  description: 'opis',
  notes: 'notatki',
  photoImageId: 'zdjęcie',
};

export const CASE_STATUS_WORDS: Readonly<Record<string, string>> = {
  open: 'Otwarte',
  active: 'W toku',
  closed: 'Zamknięte',
};

export const CASE_PRIORITY_WORDS: Readonly<Record<string, string>> = {
  low: 'Niski',
  high: 'Wysoki',
};
export const NO_PRIORITY_WORD = 'brak';

function sameValue(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (a === null || b === null || typeof a !== 'object' || typeof b !== 'object') return false;
  return JSON.stringify(a) === JSON.stringify(b);
}

/** Field names present in either record whose values differ (objects compared by JSON text). */
export function changedKeys(before: object, after: object): string[] {
  const a = before as Record<string, unknown>;
  const b = after as Record<string, unknown>;
  const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
  return [...keys].filter((k) => !sameValue(a[k], b[k]));
}

export interface IdDiff<T> {
  added: T[];
  removed: T[];
  changed: { was: T; now: T }[];
}

export function diffById<T extends { id: string }>(before: readonly T[], after: readonly T[]): IdDiff<T> {
  const was = new Map(before.map((item) => [item.id, item]));
  const now = new Set(after.map((item) => item.id));
  const added: T[] = [];
  const changed: { was: T; now: T }[] = [];
  for (const item of after) {
    const old = was.get(item.id);
    if (old === undefined) added.push(item);
    else if (old !== item) changed.push({ was: old, now: item });
  }
  const removed = before.filter((item) => !now.has(item.id));
  return { added, removed, changed };
}

export const PLACE_ITEM_PREFIX = 'place:';

/** Item id of a registry place's pin on a map. */
export function placeItemId(placeId: string): string {
  return PLACE_ITEM_PREFIX + placeId;
}

export function placeIdOfItem(itemId: string): string | null {
  return itemId.startsWith(PLACE_ITEM_PREFIX) ? itemId.slice(PLACE_ITEM_PREFIX.length) : null;
}
