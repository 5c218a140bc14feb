// The archive's manifest: its header and the lists of records, with the
// limits that count records per case.
import { z } from 'zod';
import { MAX_EVENTS_PER_CASE, MAX_LINKS_PER_CASE, MAX_PLACES } from '../model/limits';
import { boardSchema, caseSchema } from './boardSchema';
import { imageSchema, mediaSchema } from './fileSchemas';
import { btsStationsSchema, mapSchema } from '../maps/mapSchemas';
import { personSchema, placeSchema } from './registrySchemas';
import { eventSchema, linkSchema, timelineSchema } from '../registry/timelineSchemas';

function withinCaseLimit(records: readonly { caseId: string }[], limit: number): boolean {
  const counts = new Map<string, number>();
  for (const { caseId } of records) {
    const count = (counts.get(caseId) ?? 0) + 1;
    if (count > limit) return false;
    counts.set(caseId, count);
  }
  return true;
}

const archiveDataSchema = z.looseObject({
  cases: z.array(caseSchema),
  boards: z.array(boardSchema),
  persons: z.array(personSchema).default([]),
  maps: z.array(mapSchema).default([]),
  timelines: z.array(timelineSchema).default([]),
  links: z
    .array(linkSchema)
    .refine((links) => withinCaseLimit(links, MAX_LINKS_PER_CASE))
    .default([]),
  places: z.array(placeSchema).max(MAX_PLACES).default([]),
  events: z
    .array(eventSchema)
    .refine((events) => withinCaseLimit(events, MAX_EVENTS_PER_CASE))
    .default([]),
  btsStations: btsStationsSchema.optional(),
  images: z.array(imageSchema),
  media: z.array(mediaSchema).default([]),
});

export const archiveSchema = z.looseObject({
  format: z.literal('quovrant'),
  version: z.number().int().min(1),
  exportedAt: z.string(),
  scope: z.enum(['board', 'case', 'all']),
  data: archiveDataSchema,
});

export type ArchiveManifest = z.output<typeof archiveSchema>;
export type ArchiveData = ArchiveManifest['data'];
