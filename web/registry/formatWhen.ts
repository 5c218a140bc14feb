// The "when" text of case events and chronicle rows.
import type { CaseEvent } from '../model/registryRecords';
import { dateTimeParts, type DateTimeParts } from '../model/dateTime';

export const NO_DATE_TEXT = 'Bez daty';

/**
 * "Bez daty" without a start; else the start's date and time, and with an end
 * " – " and the end: its time alone on the same date, else its date and time.
 */
export function formatWhen(
  start: number | null,
  end: number | null,
  parts: (time: number) => DateTimeParts = dateTimeParts,
): string {
  if (start === null) return NO_DATE_TEXT;
  const from = parts(start);
  const text = `${from.date} ${from.time}`;
  if (end === null) return text;
  const to = parts(end);
  return to.date === from.date ? `${text} – ${to.time}` : `${text} – ${to.date} ${to.time}`;
}

export function formatEventWhen(event: Pick<CaseEvent, 'start' | 'end'>): string {
  return formatWhen(event.start, event.end, dateTimeParts);
}
