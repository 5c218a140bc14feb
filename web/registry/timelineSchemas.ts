// Timelines with their items, case events and links between items.
import { z } from 'zod';
import { MAX_ITEMS_PER_TIMELINE, MAX_PERSONS_PER_EVENT, MAX_TIMELINE_CATEGORIES } from '../model/limits';
import {
  annotationFields,
  colorText,
  finiteNumber,
  idList,
  idText,
  longText,
  nameText,
  text,
  time,
  timeRangeSchema,
} from '../model/schemaRules';

/** An item whose end (after clamping) is not after its start is refused. */
export const timelineItemSchema = z
  .looseObject({
    id: idText,
    start: time,
    end: time.nullable(),
    title: nameText,
    description: longText,
    category: nameText,
    color: colorText,
    imageId: idText.nullable(),
    sourceEventId: idText.optional(),
    ...annotationFields,
  })
  .refine((item) => item.end === null || item.end > item.start);

export const timelineSchema = z.looseObject({
  id: idText,
  caseId: idText,
  name: nameText,
  categories: z.array(z.looseObject({ name: nameText, color: colorText })).max(MAX_TIMELINE_CATEGORIES),
  events: z.array(timelineItemSchema).max(MAX_ITEMS_PER_TIMELINE),
  view: timeRangeSchema,
  createdAt: finiteNumber,
  updatedAt: finiteNumber,
});

/** A case event keeps its end only when both ends are set and the end is later. */
export const eventSchema = z
  .looseObject({
    id: idText,
    caseId: idText,
    title: nameText,
    start: time.nullable(),
    end: time.nullable(),
    placeId: idText.nullable(),
    personIds: idList(MAX_PERSONS_PER_EVENT),
    description: longText,
    notes: longText,
    photoImageId: idText.nullable(),
    createdAt: finiteNumber,
    updatedAt: finiteNumber,
  })
  .transform((event) =>
    event.end !== null && (event.start === null || event.end <= event.start) ? { ...event, end: null } : event,
  );

const linkEndpointSchema = z.looseObject({
  type: z.enum(['boardElement', 'mapShape', 'timelineEvent']),
  docId: idText,
  itemId: text,
});

/** One link; the count per case belongs to the archive's list rule. */
export const linkSchema = z.looseObject({
  id: idText,
  caseId: idText,
  a: linkEndpointSchema,
  b: linkEndpointSchema,
  note: longText,
  createdAt: finiteNumber,
});
