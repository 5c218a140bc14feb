// What a person card shows and where: the person's texts as the card prints
// them, the rows and photo of the paper card, the text boxes of the cork
// info slip and the size of the handwritten name.
import type { PersonCardElement } from '../model/boardRecords';
import type { Person } from '../model/registryRecords';
import { getOwn, personDisplayName } from '../model/recordHelpers';
import { isFieldShown } from './cardFields';
import { hasInfoFields, type CardRect } from './personCardGeometry';
import type { Box } from './stamps';
import { measureText } from './textMetrics';

/** The trimmed text, or "—" when it is empty. */
export function orDash(text: string): string {
  return text.trim() || '—';
}

/** Each relation whose person exists: "label: name", or the name alone without a label. */
export function relationLines(person: Pick<Person, 'relations'>, persons: Readonly<Record<string, Person>>): string[] {
  const lines: string[] = [];
  for (const relation of person.relations) {
    const other = getOwn(persons, relation.personId);
    if (other === undefined) continue;
    const name = personDisplayName(other);
    const label = relation.label.trim();
    lines.push(label !== '' ? `${label}: ${name}` : name);
  }
  return lines;
}

/** The numbers, each with its label in parentheses, joined by ", "; blank numbers left out. */
export function phonesLine(person: Pick<Person, 'phones'>): string {
  return (person.phones ?? [])
    .filter((phone) => phone.number.trim() !== '')
    .map((phone) => {
      const label = (phone.label ?? '').trim();
      return label !== '' ? `${phone.number.trim()} (${label})` : phone.number.trim();
    })
    .join(', ');
}

export interface PersonCardData {
  name: string;
  family: string;
  nationality: string;
  notes: string;
  relations: string[];
  phones: string;
}

export function personCardData(person: Person, persons: Readonly<Record<string, Person>>, full: boolean): PersonCardData {
  return {
    name: personDisplayName(person),
    family: person.family,
    nationality: person.nationality,
    notes: person.notes,
    relations: full ? relationLines(person, persons) : [],
    phones: phonesLine(person),
  };
}

type Shown = Pick<PersonCardElement, 'kind' | 'display' | 'width' | 'height' | 'shown'>;

export type PaperRowKey = 'name' | 'family' | 'nationality' | 'phone';

export interface PaperRow {
  key: PaperRowKey;
  label: string;
  y: number;
}

export const PAPER_ROW_LABELS: Readonly<Record<PaperRowKey, string>> = Object.freeze({
  name: 'IMIĘ I NAZWISKO',
  family: 'RODZINA',
  nationality: 'NARODOWOŚĆ',
  phone: 'TELEFON',
});

const row = (key: PaperRowKey, y: number): PaperRow => ({ key, label: PAPER_ROW_LABELS[key], y });

/** The `basic` paper card: rows stacked upwards from the bottom, 34 apart; the photo takes the rest. */
export function paperPersonBasicLayout(el: Shown): { photo: Box; rows: PaperRow[]; rowWidth: number } {
  const { width: W, height: H } = el;
  const keys: PaperRowKey[] = ['name'];
  if (isFieldShown(el, 'family')) keys.push('family');
  if (isFieldShown(el, 'phone')) keys.push('phone');
  const n = keys.length;
  return {
    photo: { x: 14, y: 50, width: W - 28, height: H - 68 - 34 * n },
    rows: keys.map((key, i) => row(key, H - 8 - 34 * (n - i))),
    rowWidth: W - 28,
  };
}

export interface PaperFullLayout {
  photo: Box;
  /** Left edge and width of the field column. */
  fx: number;
  fieldWidth: number;
  rows: PaperRow[];
  relations: { y: number; textY: number; height: number } | null;
  notes: { y: number; textY: number; height: number } | null;
}

const PAPER_FULL_ROWS: readonly [PaperRowKey, number][] = [
  ['name', 48],
  ['family', 86],
  ['nationality', 124],
  ['phone', 162],
];

/** The `full` paper card: a photo with fields at fixed places beside it, relations and notes below. */
export function paperPersonFullLayout(el: Shown, relationCount: number): PaperFullLayout {
  const { width: W, height: H } = el;
  const pw = Math.round(0.38 * W);
  const ph = Math.round(1.25 * pw);
  const fx = 14 + pw + 14;
  const fy = 46 + 4 + ph + 14;
  const rows = PAPER_FULL_ROWS.filter(([key]) => key === 'name' || isFieldShown(el, key)).map(([key, y]) => row(key, y));
  const rh = Math.min(4, Math.max(1, relationCount)) * 16;
  const relationsShown = isFieldShown(el, 'relations');
  const ny = relationsShown ? fy + 24 + rh : fy;
  return {
    photo: { x: 14, y: 50, width: pw, height: ph },
    fx,
    fieldWidth: W - fx - 14,
    rows,
    relations: relationsShown ? { y: fy, textY: fy + 13, height: rh } : null,
    notes: isFieldShown(el, 'notes') ? { y: ny, textY: ny + 13, height: Math.max(0, H - ny - 23) } : null,
  };
}

export interface CorkFullLayout {
  info: Box | null;
  relations: Box | null;
  notes: Box | null;
  /** The pencil line between the info blocks and what lies below, from (x1, y1) to (x2, y2). */
  divider: [number, number, number, number] | null;
}

/** Lines of relations a full card makes room for. */
export function relationRows(relationCount: number): number {
  return Math.min(4, Math.max(1, relationCount));
}

/** The text boxes of the `full` cork info slip, in the slip's frame. */
export function corkPersonFullLayout(el: Shown, slip: Pick<CardRect, 'width' | 'height'>, relationCount: number): CorkFullLayout {
  const info = hasInfoFields(el);
  const y0 = info ? 172 : 14;
  const rh = relationRows(relationCount) * 24;
  const relationsShown = isFieldShown(el, 'relations');
  const notesShown = isFieldShown(el, 'notes');
  return {
    info: info ? { x: 198, y: 34, width: slip.width - 206, height: 132 } : null,
    relations: relationsShown ? { x: 14, y: y0, width: slip.width - 28, height: rh } : null,
    notes: notesShown
      ? {
          x: 14,
          y: relationsShown ? y0 + rh + 8 : y0,
          width: slip.width - 28,
          height: Math.max(0, slip.height - y0 - (relationsShown ? rh : 0) - 16),
        }
      : null,
    divider: info && (relationsShown || notesShown) ? [14, y0 - 6, slip.width - 40, y0 - 4] : null,
  };
}

export interface NameFit {
  size: number;
  wrap: 'none' | 'word';
}

/**
 * The handwritten name's size: from `start` down to 15 until it fits on one
 * line; a name that still does not fit wraps when two lines have room.
 */
export function fitNameSize(
  text: string,
  width: number,
  height: number,
  start: number,
  measure: (text: string, size: number) => number = (t, s) => measureText(t, 'Caveat Brush', s),
): NameFit {
  let size = start;
  while (size > 15 && measure(text, size) > width) size -= 1;
  if (measure(text, size) <= width) return { size, wrap: 'none' };
  return { size, wrap: height >= 2.2 * size ? 'word' : 'none' };
}
