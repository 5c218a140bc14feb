// The text form of a time: DD.MM.YYYY HH:mm in local time, as every date
// field, time label and "when" text shows it and as the user types it.

/** A number as text, left-padded with "0" to two characters. */
export function pad2(n: number): string {
  return String(n).padStart(2, '0');
}

export interface DateTimeParts {
  /** DD.MM.YYYY */
  date: string;
  /** HH:mm */
  time: string;
}

/** The local date and time of day of a time; the year as a plain number. */
export function dateTimeParts(time: number): DateTimeParts {
  const d = new Date(time);
  return {
    date: `${pad2(d.getDate())}.${pad2(d.getMonth() + 1)}.${d.getFullYear()}`,
    time: `${pad2(d.getHours())}:${pad2(d.getMinutes())}`,
  };
}

/** DD.MM.YYYY HH:mm in local time; its last five characters are the time of day. */
/** The largest distance from 1970 a JavaScript date can hold, in milliseconds. */
const DATE_LIMIT_MS = 8.64e15;

/**
 * A value given to a date field as a time, or null when it is not one (NaN,
 * an infinity, a text, a time no date can hold): the field then shows empty.
 */
export function dateValue(value: unknown): number | null {
  return typeof value === 'number' && Number.isFinite(value) && Math.abs(value) <= DATE_LIMIT_MS ? value : null;
}

export function formatDateTime(time: number): string {
  const { date, time: clock } = dateTimeParts(time);
  return `${date} ${clock}`;
}

const DATE_TIME_PATTERN = /^(\d{1,2})\.(\d{1,2})\.(\d{4}) +(\d{1,2}):(\d{2})$/;

/**
 * A typed local date and time to a time, or null. Day and month take one or two
 * digits, the year four (at least 1000), one or more spaces, hours of one or two
 * digits and minutes of two. A date or time the calendar does not have (31.02.,
 * 24:00, minute 60, a local time skipped by a daylight-saving change) is null.
 */
export function parseDateTime(text: string): number | null {
  const match = DATE_TIME_PATTERN.exec(text.trim());
  if (!match) return null;
  const [day, month, year, hours, minutes] = match.slice(1).map(Number) as [number, number, number, number, number];
  if (year < 1000) return null;
  const d = new Date(year, month - 1, day, hours, minutes, 0, 0);
  const time = d.getTime();
  if (!Number.isFinite(time)) return null;
  const same =
    d.getFullYear() === year &&
    d.getMonth() === month - 1 &&
    d.getDate() === day &&
    d.getHours() === hours &&
    d.getMinutes() === minutes;
  return same ? time : null;
}
