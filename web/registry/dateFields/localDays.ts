// Local calendar days and times of day behind the date fields.
import { MAX_TIME, MIN_TIME } from '../../model/limits';
import { dateTimeParts } from '../../model/dateTime';

export const MONTH_NAMES = Object.freeze([
  'styczeń',
  'luty',
  'marzec',
  'kwiecień',
  'maj',
  'czerwiec',
  'lipiec',
  'sierpień',
  'wrzesień',
  'październik',
  'listopad',
  'grudzień',
] as const);

/** Weeks start on Monday. */
export const WEEKDAY_NAMES = Object.freeze(['Pn', 'Wt', 'Śr', 'Cz', 'Pt', 'So', 'Nd'] as const);

const MINUTES_PER_DAY = 24 * 60;

/** A local day as DD.MM.YYYY. */
export function formatDay(day: Date): string {
  return dateTimeParts(day.getTime()).date;
}

const TIME_OF_DAY = /^(\d{1,2}):(\d{2})$/;

/** "H:MM" or "HH:MM" to minutes of the day; hours from 0 to 23, minutes from 0 to 59. */
export function parseTimeOfDay(text: string): number | null {
  const match = TIME_OF_DAY.exec(text.trim());
  if (!match) return null;
  const hours = Number(match[1]);
  const minutes = Number(match[2]);
  if (hours >= 24 || minutes >= 60) return null;
  return hours * 60 + minutes;
}

/** Local hours × 60 + minutes of a time. */
export function minutesOfDay(time: number): number {
  const d = new Date(time);
  return d.getHours() * 60 + d.getMinutes();
}

/**
 * The time of that local day at the minutes of the day, or null when it is
 * not a stored time (outside MIN_TIME..MAX_TIME).
 */
export function combineDayAndTime(day: Date, minutes: number): number | null {
  if (!Number.isInteger(minutes) || minutes < 0 || minutes >= MINUTES_PER_DAY) return null;
  const year = day.getFullYear();
  const month = day.getMonth();
  const date = day.getDate();
  const d = new Date(year, month, date, Math.floor(minutes / 60), minutes % 60);
  // The constructor reads years 0 to 99 as 1900 to 1999.
  d.setFullYear(year, month, date);
  const time = d.getTime();
  return Number.isFinite(time) && time >= MIN_TIME && time <= MAX_TIME ? time : null;
}

/** The local midnight of the day that holds the time. */
export function dayOf(time: number): Date {
  const d = new Date(time);
  const day = new Date(d.getFullYear(), d.getMonth(), d.getDate());
  day.setFullYear(d.getFullYear(), d.getMonth(), d.getDate());
  return day;
}

/** The day before, at local midnight. */
export function dayBefore(day: Date): Date {
  const d = new Date(day.getTime());
  d.setDate(d.getDate() - 1);
  return d;
}

/** The 42 days shown for a month (0 = January): from the Monday on or before its first day. */
export function monthGrid(year: number, month: number): Date[] {
  const first = new Date(year, month, 1);
  first.setFullYear(year, month, 1);
  const offset = (first.getDay() + 6) % 7;
  const days: Date[] = [];
  for (let i = 0; i < 42; i++) {
    const day = new Date(first.getTime());
    day.setDate(1 - offset + i);
    days.push(day);
  }
  return days;
}
