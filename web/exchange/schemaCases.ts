// Runs one row of a schema table: a valid record with one value replaced, and
// what must come out.
import { expect } from 'vitest';
import type { z } from 'zod';
import { valueAt, withValue, type Json } from './archiveFixtures';

export const REFUSED = 'refused' as const;
export const ABSENT = 'absent' as const;
export type Outcome = typeof REFUSED | typeof ABSENT | { is: unknown; at?: (string | number)[] };
export type SchemaCase = [label: string, path: (string | number)[], value: Json | undefined, outcome: Outcome];

export function checkCase(schema: z.ZodType, base: Json, [, path, value, outcome]: SchemaCase): void {
  const parsed = schema.safeParse(withValue(base, path, value));
  if (outcome === REFUSED) {
    expect(parsed.success).toBe(false);
    return;
  }
  expect(parsed.success, JSON.stringify(parsed.error?.issues)).toBe(true);
  if (outcome === ABSENT) {
    const parent = valueAt(parsed.data, path.slice(0, -1)) as object;
    expect(Object.prototype.hasOwnProperty.call(parent, path[path.length - 1])).toBe(false);
    return;
  }
  expect(valueAt(parsed.data, outcome.at ?? path)).toEqual(outcome.is);
}
