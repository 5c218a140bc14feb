// The board element schemas, one per kind, told apart by `kind`.
import { z } from 'zod';
import type { FontId } from '../model/boardRecords';
import {
  MAX_ANCHORS,
  MAX_FONT_SCALE,
  MAX_MAP_STYLE_LENGTH,
  MAX_MAP_ZOOM,
  MAX_RECORDING_MOMENTS,
  MAX_SHOWN_FIELD_KEY,
  MAX_SHOWN_FIELDS,
  MAX_THREAD_WIDTH,
  MIN_FONT_SCALE,
  MIN_MAP_ZOOM,
  MIN_THREAD_WIDTH,
} from '../model/limits';
import { parseVideoLink } from '../media/videoLinks';
import { FONT_IDS } from '../ui/themes';
import {
  annotationFields,
  cardStampSchema,
  clamped,
  colorText,
  droppedWhenInvalid,
  finiteNumber,
  idText,
  longText,
  mapViewportSchema,
  nameText,
  numberIn,
  replacedWhenInvalid,
  text,
  time,
  timeRangeSchema,
  withoutUndefined,
} from '../model/schemaRules';

const fontIds = FONT_IDS as unknown as readonly [FontId, ...FontId[]];
const fontSchema = replacedWhenInvalid(fontIds, 'courier-prime');

const anchorList = z.array(z.enum(['nw', 'n', 'ne', 'e', 'se', 's', 'sw', 'w'])).max(MAX_ANCHORS);

/** The fields every element kind but the thread has. */
const elementBase = {
  id: idText,
  x: finiteNumber,
  y: finiteNumber,
  width: finiteNumber,
  height: finiteNumber,
  rotation: finiteNumber,
  z: finiteNumber,
  showNote: z.boolean().optional(),
  anchors: droppedWhenInvalid(anchorList),
  textFont: droppedWhenInvalid(z.enum(fontIds)),
  shown: z.array(z.string().max(MAX_SHOWN_FIELD_KEY)).max(MAX_SHOWN_FIELDS).optional(),
  fontScale: clamped(MIN_FONT_SCALE, MAX_FONT_SCALE).optional(),
  ...annotationFields,
};

function elementKind<K extends string, S extends z.ZodRawShape>(kind: K, fields: S) {
  return z.looseObject({ kind: z.literal(kind), ...elementBase, ...fields }).transform(withoutUndefined);
}

const recordingMomentSchema = z.looseObject({
  t: z.number().int().min(0),
  label: longText,
});

const videoUrl = nameText.refine((url) => parseVideoLink(url) !== null);

const recordingSchema = elementKind('recording', {
  mediaId: idText.optional(),
  url: videoUrl.optional(),
  title: nameText,
  moments: z.array(recordingMomentSchema).max(MAX_RECORDING_MOMENTS),
  eventId: idText.optional(),
  stamp: cardStampSchema.optional(),
}).refine((r) => (r.mediaId === undefined) !== (r.url === undefined));

const connectionSchema = z
  .looseObject({
    kind: z.literal('connection'),
    id: idText,
    z: finiteNumber,
    fromId: idText,
    toId: idText,
    fromItem: text.optional(),
    toItem: text.optional(),
    color: colorText,
    width: numberIn(MIN_THREAD_WIDTH, MAX_THREAD_WIDTH).optional(),
    layer: droppedWhenInvalid(z.enum(['auto', 'below', 'above', 'translucent'])),
    label: longText,
    showNote: z.boolean().optional(),
    ...annotationFields,
  })
  .transform(withoutUndefined);

/** One board element of any of the thirteen kinds, in its normalised form. */
export const boardElementSchema = z.discriminatedUnion('kind', [
  elementKind('photo', { imageId: idText, caption: longText, stamp: cardStampSchema.optional() }),
  elementKind('note', { text: longText, font: fontSchema, color: text }),
  elementKind('heading', { text: longText, font: fontSchema, size: finiteNumber }),
  elementKind('boardLink', { boardId: idText }),
  elementKind('person', {
    personId: idText,
    display: replacedWhenInvalid(['photo', 'basic', 'full'], 'basic'),
    stamp: cardStampSchema.optional(),
  }),
  elementKind('placeCard', {
    placeId: idText,
    display: replacedWhenInvalid(['photo', 'basic'], 'basic'),
    media: droppedWhenInvalid(z.enum(['photo', 'map', 'both'])),
    mapZoom: clamped(MIN_MAP_ZOOM, MAX_MAP_ZOOM).optional(),
    mapStyle: z.string().max(MAX_MAP_STYLE_LENGTH).optional(),
    stamp: cardStampSchema.optional(),
  }),
  elementKind('mapWindow', { mapId: idText, view: mapViewportSchema }),
  elementKind('timelineWindow', { timelineId: idText, range: timeRangeSchema }),
  elementKind('phone', { number: nameText, label: nameText.optional() }),
  elementKind('eventCard', {
    eventId: idText,
    display: replacedWhenInvalid(['basic', 'full'], 'basic'),
    stamp: cardStampSchema.optional(),
  }),
  elementKind('chronicleCard', {
    title: nameText,
    filter: z.looseObject({
      personId: idText.optional(),
      placeId: idText.optional(),
      from: time.optional(),
      to: time.optional(),
    }),
    includeTimelines: z.boolean(),
  }),
  recordingSchema,
  connectionSchema,
]);
