// Maps with their shapes and per-map station choice, and the cell-tower stations.
import { z } from 'zod';
import {
  MAX_BTS_RADIUS,
  MAX_BTS_STATIONS,
  MAX_BTS_VISIBLE_IDS,
  MAX_POINTS_PER_SHAPE,
  MAX_SHAPES_PER_MAP,
  MAX_STROKE_WIDTH,
  MAX_SYMBOL_SCALE,
  MIN_BTS_RADIUS,
  MIN_STROKE_WIDTH,
  MIN_SYMBOL_SCALE,
  MIN_MAP_TEXT_SIZE,
  MAX_MAP_TEXT_SIZE,
  MAX_PLACES,
} from '../model/limits';
import { migrateMapBts } from './btsVisibility';
import {
  annotationFields,
  clamped,
  colorText,
  finiteNumber,
  idList,
  idText,
  isJsonObject,
  longText,
  mapViewportSchema,
  nameText,
  numberIn,
  pointSchema,
} from '../model/schemaRules';

const shapeBase = { id: idText, color: colorText, ...annotationFields };
const shapePoints = z.array(pointSchema).max(MAX_POINTS_PER_SHAPE);
const strokeWidth = clamped(MIN_STROKE_WIDTH, MAX_STROKE_WIDTH);

export const mapShapeSchema = z.discriminatedUnion('kind', [
  z.looseObject({ kind: z.literal('freehand'), ...shapeBase, points: shapePoints, width: strokeWidth }),
  z.looseObject({ kind: z.literal('line'), ...shapeBase, points: shapePoints, width: strokeWidth, arrow: z.boolean() }),
  z.looseObject({ kind: z.literal('area'), ...shapeBase, points: shapePoints, opacity: clamped(0, 1) }),
  z.looseObject({
    kind: z.literal('marker'),
    ...shapeBase,
    point: pointSchema,
    label: nameText,
    icon: z.enum(['pin', 'car', 'gun', 'house', 'skull', 'phone', 'star']),
    size: clamped(MIN_SYMBOL_SCALE, MAX_SYMBOL_SCALE).optional(),
  }),
  z.looseObject({
    kind: z.literal('text'),
    ...shapeBase,
    point: pointSchema,
    text: longText,
    size: clamped(MIN_MAP_TEXT_SIZE, MAX_MAP_TEXT_SIZE),
  }),
]);

const stationColor = z.string().regex(/^#[0-9a-fA-F]{6}$/);

/**
 * Station id to colour. Built from own keys into own properties, so an id
 * such as "__proto__" is an ordinary entry.
 */
const stationColors = z.unknown().transform((value, ctx) => {
  const entries = isJsonObject(value) ? Object.entries(value) : null;
  if (entries === null || entries.length > MAX_BTS_STATIONS || !entries.every(([, c]) => stationColor.safeParse(c).success)) {
    ctx.addIssue({ code: 'custom', message: 'invalid station colours' });
    return z.NEVER;
  }
  return Object.fromEntries(entries) as Record<string, string>;
});

export const mapBtsOptionsSchema = z.looseObject({
  visible: z.union([z.literal('all'), z.literal('none'), idList(MAX_BTS_VISIBLE_IDS)]),
  colors: stationColors.optional(),
});

export const mapSchema = z
  .looseObject({
    id: idText,
    caseId: idText,
    name: nameText,
    style: nameText,
    basemap: z.enum(['main', 'cayo']),
    showBts: z.boolean().optional(),
    bts: mapBtsOptionsSchema.optional(),
    showPlaces: z.boolean().default(true),
    placeIds: idList(MAX_PLACES).optional(),
    showAllPlaces: z.boolean().optional(),
    placePinScale: clamped(MIN_SYMBOL_SCALE, MAX_SYMBOL_SCALE).optional(),
    placeLabelScale: clamped(MIN_SYMBOL_SCALE, MAX_SYMBOL_SCALE).optional(),
    shapes: z.array(mapShapeSchema).max(MAX_SHAPES_PER_MAP),
    view: mapViewportSchema,
    createdAt: finiteNumber,
    updatedAt: finiteNumber,
  })
  .transform(migrateMapBts);

export const btsStationSchema = z.looseObject({
  id: idText,
  name: nameText,
  center: pointSchema,
  radius: numberIn(MIN_BTS_RADIUS, MAX_BTS_RADIUS),
  color: colorText,
});

export const btsStationsSchema = z.array(btsStationSchema).max(MAX_BTS_STATIONS);
