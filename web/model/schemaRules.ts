// The building blocks of the record schemas: the value rules (numbers, times,
// texts, ids, id lists) and the small records every other schema shares.
// Open records keep keys they do not name; `Point` is closed; a time range is
// rebuilt from its two fields.
import { z } from 'zod';
import {
  MAX_ANNOTATION_PLACES,
  MAX_COLOR_LENGTH,
  MAX_MAP_ZOOM,
  MAX_MENTIONS,
  MAX_NAME_LENGTH,
  MAX_STAMP_TEXT,
  MAX_TEXT_LENGTH,
  MAX_TIME,
  MAX_TIMELINE_SPAN_MS,
  MAX_TIMES_ACCEPTED,
  MAX_TIMES_KEPT,
  MIN_MAP_ZOOM,
  MIN_TIMELINE_SPAN_MS,
} from './limits';
import { clampTime } from './recordHelpers';

/** A finite JSON number: NaN and the infinities (JSON's 1e400) are refused. */
export const finiteNumber = z.number().refine(Number.isFinite);

/** A number refused outside min..max. */
export function numberIn(min: number, max: number) {
  return finiteNumber.refine((n) => n >= min && n <= max);
}

/** A number clamped into min..max, never refused for its size. */
export function clamped(min: number, max: number) {
  return finiteNumber.transform((n) => Math.min(max, Math.max(min, n)));
}

/** A time, clamped into the supported range. */
export const time = finiteNumber.transform(clampTime);

export const text = z.string();
export const idText = z.string();
export const nameText = z.string().max(MAX_NAME_LENGTH);
export const longText = z.string().max(MAX_TEXT_LENGTH);
export const colorText = z.string().max(MAX_COLOR_LENGTH);

/** A JSON object: not null, not a list. */
export function isJsonObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function firstOccurrences<T>(values: readonly T[]): T[] {
  return [...new Set(values)];
}

/** At most `max` ids (counted before repeats go), each id once, the first occurrence kept. */
export function idList(max: number) {
  return z.array(idText).max(max).transform(firstOccurrences);
}

/**
 * A value whose broken form is dropped rather than refused: it comes out
 * undefined, and `withoutUndefined` on the record then removes the key.
 */
export function droppedWhenInvalid<T extends z.ZodType>(schema: T) {
  return schema.optional().catch(undefined);
}

/** The record without keys whose value is undefined (what a dropped value leaves). */
export function withoutUndefined<T extends object>(record: T): T {
  if (!Object.values(record).includes(undefined)) return record;
  return Object.fromEntries(Object.entries(record).filter(([, v]) => v !== undefined)) as T;
}

/** A choice among `values`; anything else, or nothing, reads as `fallback`. */
export function replacedWhenInvalid<const V extends readonly [string, ...string[]]>(values: V, fallback: V[number]) {
  return z.enum(values).catch(fallback);
}

/** Closed: only `x` and `y` remain. */
export const pointSchema = z.object({ x: finiteNumber, y: finiteNumber });

export const mapViewportSchema = z.looseObject({
  center: pointSchema,
  zoom: clamped(MIN_MAP_ZOOM, MAX_MAP_ZOOM),
});

/**
 * Rebuilt: the span is clamped into one minute .. 730 days and the range is
 * moved back so it ends by the latest time. An end before the start gives one minute.
 */
export const timeRangeSchema = z.object({ start: time, end: time }).transform(({ start, end }) => {
  const span = Math.min(MAX_TIMELINE_SPAN_MS, Math.max(MIN_TIMELINE_SPAN_MS, end - start));
  const from = Math.min(start, MAX_TIME - span);
  return { start: from, end: from + span };
});

/** Legacy dated tags: at most 500 accepted, clamped, repeats removed, the first 50 distinct kept. */
const timesSchema = z
  .array(finiteNumber)
  .max(MAX_TIMES_ACCEPTED)
  .transform((values) => firstOccurrences(values.map(clampTime)).slice(0, MAX_TIMES_KEPT));

/** The note, mentions, places and legacy times of elements, threads, shapes and timeline items. */
export const annotationFields = {
  note: longText.optional(),
  mentions: idList(MAX_MENTIONS).optional(),
  times: timesSchema.optional(),
  places: idList(MAX_ANNOTATION_PLACES).optional(),
};

export const cardStampSchema = z.looseObject({
  text: z.string().max(MAX_STAMP_TEXT),
  color: replacedWhenInvalid(['red', 'blue', 'black'], 'red'),
});
