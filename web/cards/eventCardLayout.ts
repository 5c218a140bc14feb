// What an event card shows and where: the texts of its event, the sizes of
// its date and time, and which rows fit on the paper and cork cards. A card
// never grows: rows that do not fit are dropped from the bottom and "…" shows.
import type { EventCardElement } from '../model/boardRecords';
import type { CaseEvent, Person } from '../model/registryRecords';
import { getOwn, personDisplayName } from '../model/recordHelpers';
import { dateTimeParts } from '../model/dateTime';
import { eventDisplayTitle } from '../registry/eventDisplayTitle';
import { NO_DATE_TEXT } from '../registry/formatWhen';
import { isFieldShown } from './cardFields';
import { fontScaleOf } from './fontScale';
import { shortDescription } from './placeCardLayout';
import type { Box } from './stamps';

export interface EventCardText {
  date: string;
  time: string;
  title: string;
  place: string;
  persons: string;
  description: string;
}

const EVENT_PERSONS_SHOWN = 4;

/** The existing persons' names in order; past 4, the first 4 and " +<the others>". */
export function eventPersonsLine(personIds: readonly string[], persons: Readonly<Record<string, Person>>): string {
  const names = personIds.flatMap((id) => {
    const person = getOwn(persons, id);
    return person !== undefined ? [personDisplayName(person)] : [];
  });
  if (names.length <= EVENT_PERSONS_SHOWN) return names.join(', ');
  return `${names.slice(0, EVENT_PERSONS_SHOWN).join(', ')} +${names.length - EVENT_PERSONS_SHOWN}`;
}

export function eventCardText(
  event: Pick<CaseEvent, 'title' | 'start' | 'end' | 'description'>,
  placeLine: string,
  personsLine: string,
): EventCardText {
  let date = NO_DATE_TEXT;
  let time = '';
  if (event.start !== null) {
    const start = dateTimeParts(event.start);
    date = start.date;
    time = start.time;
    if (event.end !== null) {
      const end = dateTimeParts(event.end);
      time = end.date === start.date ? `${start.time}–${end.time}` : `${start.time}–${end.date.slice(0, 5)} ${end.time}`;
    }
  }
  return {
    date,
    time,
    title: eventDisplayTitle(event),
    place: placeLine,
    persons: personsLine,
    description: shortDescription(event.description),
  };
}

const charCount = (text: string): number => Array.from(text).length;

/** The base size, or smaller so that the text's characters fit the width; never below 6. */
export function fitFontSize(base: number, text: string, ratio: number, width: number): number {
  if (text === '') return base;
  return Math.max(6, Math.min(base, width / (charCount(text) * ratio)));
}

/** Whether date and time are too long to share one line at this size. */
export function timeNeedsOwnLine(date: string, time: string, size: number, ratio: number, width: number): boolean {
  return time !== '' && (charCount(date) + charCount(time)) * size * ratio + size > width;
}

export type EventRowKey = 'title' | 'place' | 'persons' | 'description';

export interface EventRow {
  key: EventRowKey;
  y: number;
  size: number;
  /** The box height the row is drawn in; one-line rows have none. */
  height: number | null;
}

export interface EventCardLayout {
  date: { x: number; y: number; size: number } | null;
  time: { x: number; y: number; size: number; align: 'left' | 'right' } | null;
  /** The red line under the date on cork. */
  ruleY: number | null;
  rows: EventRow[];
  /** The description box on paper (on cork it is a row). */
  description: Box | null;
  /** Where "…" stands when something was cut. */
  more: { x: number; y: number } | null;
}

type Sized = EventCardElement;

interface DateFit {
  own: boolean;
  ds: number;
  ts: number;
  extra: number;
}

function fitDate(text: EventCardText, base: number, ownRatio: number, fitRatio: number, width: number, lead: number): DateFit {
  const own = timeNeedsOwnLine(text.date, text.time, base, ownRatio, width);
  const ds = own || text.time === '' ? fitFontSize(base, text.date, fitRatio, width) : base;
  const ts = own ? Math.min(ds, fitFontSize(base, text.time, fitRatio, width)) : base;
  return { own, ds, ts, extra: own ? lead * ts : 0 };
}

/** The time on its own line under the date, or right-aligned on the date's line; none without a time. */
function timePlace(text: EventCardText, fit: DateFit, top: number, lead: number): EventCardLayout['time'] {
  if (text.time === '') return null;
  return fit.own
    ? { x: 14, y: top + lead * fit.ds, size: fit.ts, align: 'left' }
    : { x: 14, y: top, size: fit.ts, align: 'right' };
}

/** The title, place and persons rows that are shown and have a text. */
function rowList(el: Sized, text: EventCardText): EventRowKey[] {
  const keys: EventRowKey[] = ['title'];
  if (text.place !== '' && isFieldShown(el, 'place')) keys.push('place');
  if (text.persons !== '' && isFieldShown(el, 'persons')) keys.push('persons');
  return keys;
}

/** How a look sets the date and time: base size, font width ratios, line spacing and places. */
interface DateLook {
  base: number;
  /** Width ratio that decides whether the time needs its own line. */
  ownRatio: number;
  /** Width ratio that shrinks a long date or time to fit. */
  fitRatio: number;
  lead: number;
  /** Top of the date. */
  top: number;
  /** Where the rows begin under a date of the base size on one line. */
  rowsTop: number;
  /** Where the rows begin when the date is not shown. */
  rowsTopWithoutDate: number;
}

const PAPER_DATE: DateLook = { base: 20, ownRatio: 0.6, fitRatio: 0.62, lead: 1.15, top: 38, rowsTop: 48, rowsTopWithoutDate: 18 };
const CORK_DATE: DateLook = { base: 26, ownRatio: 0.45, fitRatio: 0.5, lead: 1.05, top: 8, rowsTop: 50, rowsTopWithoutDate: 12 };

interface DateHead extends Pick<EventCardLayout, 'date' | 'time'> {
  /** The date's fit, when the date is shown. */
  fit: DateFit | null;
  /** Where the rows begin. */
  y: number;
}

/** The date and time of a card (none when the "when" field is hidden) and where the rows under them begin. */
function dateHead(el: Sized, text: EventCardText, look: DateLook): DateHead {
  if (!isFieldShown(el, 'when')) return { date: null, time: null, fit: null, y: look.rowsTopWithoutDate };
  const fit = fitDate(text, look.base * fontScaleOf(el), look.ownRatio, look.fitRatio, el.width - 28, look.lead);
  return {
    date: { x: 14, y: look.top, size: fit.ds },
    time: timePlace(text, fit, look.top, look.lead),
    fit,
    y: look.rowsTop + (fit.ds - look.base) + fit.extra,
  };
}

export function paperEventLayout(el: Sized, text: EventCardText): EventCardLayout {
  const { width: W, height: H } = el;
  const k = fontScaleOf(el);
  const head = dateHead(el, text, PAPER_DATE);
  let y = head.y;
  let cut = false;
  const rows: EventRow[] = [];
  for (const key of rowList(el, text)) {
    const title = key === 'title';
    const size = title ? 15 * k : 12 * k;
    const box = 38 * k;
    if (title) y += 26;
    const room = H - 14 - y;
    if (room < 1.2 * size) cut = true;
    else rows.push({ key, y, size, height: title ? Math.min(box, room) : null });
    y += title ? box : size + 6;
  }
  let description: Box | null = null;
  const hasDescription = isFieldShown(el, 'description') && text.description !== '';
  if (hasDescription && H - y - 16 >= 14.4 * k) {
    description = { x: 14, y: y + 2, width: W - 28, height: Math.max(0, H - y - 16) };
  }
  return {
    date: head.date,
    time: head.time,
    ruleY: null,
    rows,
    description,
    more: cut || (hasDescription && description === null) ? { x: W - 34, y: H - 26 } : null,
  };
}

export function corkEventLayout(el: Sized, text: EventCardText): EventCardLayout {
  const { width: W, height: H } = el;
  const k = fontScaleOf(el);
  const head = dateHead(el, text, CORK_DATE);
  let y = head.y;
  let cut = false;
  const rows: EventRow[] = [];
  const keys = rowList(el, text);
  if (text.description !== '' && isFieldShown(el, 'description')) keys.push('description');
  for (const key of keys) {
    const size = key === 'title' ? 24 * k : key === 'description' ? 18 * k : 20 * k;
    const room = H - 14 - y;
    const boxed = key === 'title' || key === 'description';
    if (room < 1.1 * size) {
      cut = true;
      y += key === 'title' ? 50 * k : key === 'description' ? H - y - 14 : size + 2;
      continue;
    }
    const height = key === 'title' ? Math.min(50 * k, room) : key === 'description' ? H - y - 14 : null;
    rows.push({ key, y, size, height });
    y += boxed ? (height as number) : size + 2;
  }
  return {
    date: head.date,
    time: head.time,
    ruleY: head.fit !== null ? 40 + (head.fit.ds - 26) + head.fit.extra : null,
    rows,
    description: null,
    more: cut ? { x: W - 34, y: H - 28 } : null,
  };
}
