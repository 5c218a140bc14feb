// The typed fields of the station editor: a decimal text as people write it,
// and the message a field shows while its text is no usable value.
import { MAX_BTS_RADIUS, MIN_BTS_RADIUS } from '../model/limits';

export type BtsField = 'x' | 'y' | 'radius';

const DECIMAL = /^[+-]?(\d+(\.\d+)?|\.\d+)([eE][+-]?\d+)?$/;

/** The number a text holds, with a decimal comma or point and an optional exponent; null for anything else. */
export function parseDecimal(text: string): number | null {
  const normal = text.trim().replace(',', '.');
  if (!DECIMAL.test(normal)) return null;
  const value = Number(normal);
  return Number.isFinite(value) ? value : null;
}

/** The field's message for the text, or null when the text is a value the field takes. */
export function btsFieldError(field: BtsField, text: string): string | null {
  const value = parseDecimal(text);
  if (field === 'radius') {
    return value === null || value < MIN_BTS_RADIUS || value > MAX_BTS_RADIUS
      ? `Promień: podaj liczbę od ${MIN_BTS_RADIUS} do ${MAX_BTS_RADIUS}.`
      : null;
  }
  return value === null ? `${field.toUpperCase()}: podaj liczbę.` : null;
}
