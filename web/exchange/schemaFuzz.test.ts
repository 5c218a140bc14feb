// Mutated records and manifests: the schemas answer every one without
// throwing, and the manifest reader fails only with ImportError.
import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import type { z } from 'zod';
import {
  validBoard,
  validCase,
  validElements,
  validEvent,
  validImage,
  validLink,
  validManifest,
  validMap,
  validMedia,
  validPerson,
  validPlace,
  validStation,
  validTimeline,
  withValue,
  type Json,
} from './archiveFixtures';
import { archiveSchema } from './archiveSchema';
import { boardSchema, caseSchema } from './boardSchema';
import { boardElementSchema } from './elementSchemas';
import { folderImageSchema, folderMediaSchema, imageSchema, mediaSchema, settingsRecordSchema } from './fileSchemas';
import { ImportError } from './importError';
import { btsStationsSchema, mapSchema } from '../maps/mapSchemas';
import { parseArchiveManifest } from './parseArchiveManifest';
import { personSchema, placeSchema } from './registrySchemas';
import { eventSchema, linkSchema, timelineSchema } from '../registry/timelineSchemas';

type Path = (string | number)[];
const DEEP = 10000;
/** Paths are only collected this far down, so a deeply nested value is never walked. */
const MAX_PATH_DEPTH = 12;

function pathsOf(value: Json): Path[] {
  const paths: Path[] = [];
  const walk = (v: Json, path: Path) => {
    paths.push(path);
    if (path.length >= MAX_PATH_DEPTH || typeof v !== 'object' || v === null) return;
    const entries: [string | number, Json][] = Array.isArray(v) ? v.map((x, i) => [i, x]) : Object.entries(v);
    for (const [key, inner] of entries) walk(inner, [...path, key]);
  };
  walk(value, []);
  return paths;
}

function valueAtPath(value: Json, path: Path): Json {
  let v: Json = value;
  for (const key of path) v = (v as Record<string | number, Json>)[key];
  return v;
}

function nested(depth: number, asList: boolean): Json {
  let v: Json = 1;
  for (let i = 0; i < depth; i++) v = asList ? [v] : { k: v };
  return v;
}

const oddValues: Json[] = [
  null,
  true,
  0,
  -1,
  1.5,
  1e308,
  -1e308,
  '',
  'x',
  '__proto__',
  'constructor',
  [],
  {},
  [null],
  { __proto__: 'x' } as unknown as Json,
];

type Mutation =
  | { op: 'remove'; at: number }
  | { op: 'retype'; at: number; value: Json }
  | { op: 'repeat'; at: number; to: number }
  | { op: 'nest'; at: number; asList: boolean };

const mutation: fc.Arbitrary<Mutation> = fc.oneof(
  fc.record({ op: fc.constant('remove' as const), at: fc.nat() }),
  fc.record({
    op: fc.constant('retype' as const),
    at: fc.nat(),
    value: fc.oneof(fc.constantFrom(...oddValues), fc.jsonValue({ maxDepth: 3 }) as fc.Arbitrary<Json>),
  }),
  fc.record({ op: fc.constant('repeat' as const), at: fc.nat(), to: fc.nat() }),
  fc.record({ op: fc.constant('nest' as const), at: fc.nat(), asList: fc.boolean() }),
);

function mutate(value: Json, steps: readonly Mutation[]): Json {
  let current = value;
  for (const step of steps) {
    const paths = pathsOf(current);
    const path = paths[step.at % paths.length];
    switch (step.op) {
      case 'remove':
        current = path.length === 0 ? null : withValue(current, path, undefined);
        break;
      case 'retype':
        current = withValue(current, path, step.value);
        break;
      case 'repeat': {
        // The value at one place written again at another: repeated ids, repeated list entries, copied keys.
        const target = paths[step.to % paths.length];
        if (target.length > 0 && !target.slice(0, path.length).every((k, i) => k === path[i])) {
          current = withValue(current, target, valueAtPath(current, path));
        } else if (path.length > 0 && typeof path[path.length - 1] === 'number') {
          const list = valueAtPath(current, path.slice(0, -1)) as Json[];
          current = withValue(current, path.slice(0, -1), [...list, list[path[path.length - 1] as number]]);
        }
        break;
      }
      case 'nest':
        current = withValue(current, path, nested(DEEP, step.asList));
        break;
    }
  }
  return current;
}

const steps = fc.array(mutation, { minLength: 1, maxLength: 4 });

// Each property runs a few hundred parses of deeply nested values: CPU-bound
// work that takes well over the default five seconds on a loaded machine.
const FUZZ_TIMEOUT_MS = 120_000;

describe.each<[string, z.ZodType, () => Json]>([
  ['caseSchema', caseSchema, validCase],
  ['boardSchema', boardSchema, validBoard],
  ['boardElementSchema', boardElementSchema, () => validElements()[11]],
  ['personSchema', personSchema, validPerson],
  ['placeSchema', placeSchema, () => withValue(validPlace(), ['location', 'area'], [{ x: 0, y: 0 }, { x: 5, y: 0 }, { x: 0, y: 5 }])],
  ['mapSchema', mapSchema, validMap],
  ['btsStationsSchema', btsStationsSchema, () => [validStation(), validStation()]],
  ['timelineSchema', timelineSchema, validTimeline],
  ['eventSchema', eventSchema, validEvent],
  ['linkSchema', linkSchema, validLink],
  ['imageSchema', imageSchema, validImage],
  ['folderImageSchema', folderImageSchema, validImage],
  ['mediaSchema', mediaSchema, validMedia],
  ['folderMediaSchema', folderMediaSchema, validMedia],
  ['settingsRecordSchema', settingsRecordSchema, () => ({ key: 'bts', value: [validStation()] })],
])('%s on mutated records', (_name, schema, make) => {
  it('answers without throwing', () => {
    fc.assert(
      fc.property(steps, (s) => {
        const result = schema.safeParse(mutate(make(), s));
        expect(typeof result.success).toBe('boolean');
      }),
      { numRuns: 150 },
    );
  }, FUZZ_TIMEOUT_MS);
});

describe('the manifest reader on mutated manifests', () => {
  it('returns a manifest or throws ImportError, never anything else', () => {
    fc.assert(
      fc.property(steps, (s) => {
        const input = mutate(validManifest(), s);
        expect(typeof archiveSchema.safeParse(input).success).toBe('boolean');
        try {
          parseArchiveManifest(input);
        } catch (error) {
          expect(error).toBeInstanceOf(ImportError);
        }
      }),
      { numRuns: 200 },
    );
  }, FUZZ_TIMEOUT_MS);
});
