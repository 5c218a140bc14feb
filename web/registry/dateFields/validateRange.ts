// The rule of a time range and the messages of the date fields.
import { MAX_TIMELINE_SPAN_MS } from '../../model/limits';

export const INVALID_DATE_MESSAGE = 'Niepoprawna data.';
export const END_AFTER_START_MESSAGE = 'Koniec musi być po początku.';
export const RANGE_TOO_LONG_MESSAGE = 'Zakres może mieć najwyżej 2 lata.';

/** Null for a range whose end is after its start by at most 730 days, else the message. */
export function validateRange(start: number, end: number): string | null {
  if (!(end > start)) return END_AFTER_START_MESSAGE;
  if (end - start > MAX_TIMELINE_SPAN_MS) return RANGE_TOO_LONG_MESSAGE;
  return null;
}
