// Persons and places of the registry.
import { z } from 'zod';
import {
  MAX_COLOR_LENGTH,
  MAX_PHONES,
  MAX_PLACE_ICON_LENGTH,
  MAX_POINTS_PER_SHAPE,
  MAX_RELATIONS,
} from '../model/limits';
import type { PlaceLocation } from '../model/registryRecords';
import { canonicalLocation } from '../model/placeLocation';
import { PLACE_CATEGORIES, isValidPlaceIcon } from '../model/placeVocabulary';
import { clamped, finiteNumber, idText, longText, nameText, pointSchema } from '../model/schemaRules';

export const personSchema = z.looseObject({
  id: idText,
  firstName: nameText,
  lastName: nameText,
  family: nameText,
  nationality: nameText,
  photoImageId: idText.nullable(),
  relations: z.array(z.looseObject({ personId: idText, label: nameText })).max(MAX_RELATIONS),
  notes: longText,
  phones: z.array(z.looseObject({ number: nameText, label: nameText.optional() })).max(MAX_PHONES).optional(),
  createdAt: finiteNumber,
  updatedAt: finiteNumber,
});

/**
 * Closed, and put into canonical form against the basemap table loaded at the
 * time of reading (readers load it first).
 */
export const placeLocationSchema = z
  .object({
    basemap: z.enum(['main', 'cayo']),
    point: pointSchema,
    area: z.array(pointSchema).max(MAX_POINTS_PER_SHAPE).optional(),
    areaColor: z.string().max(MAX_COLOR_LENGTH).optional(),
    areaOpacity: clamped(0, 1).optional(),
  })
  .transform((location) => canonicalLocation(location as PlaceLocation));

const categories = PLACE_CATEGORIES as unknown as readonly [string, ...string[]];

export const placeSchema = z
  .looseObject({
    id: idText,
    name: nameText,
    category: z.enum(categories),
    description: longText,
    notes: longText,
    photoImageId: idText.nullable(),
    location: placeLocationSchema.nullable(),
    icon: z.string().max(MAX_PLACE_ICON_LENGTH).optional(),
    createdAt: finiteNumber,
    updatedAt: finiteNumber,
  })
  .transform((place) => {
    if (place.icon === undefined) return place;
    const { icon, ...rest } = place;
    return isValidPlaceIcon(icon) ? { ...rest, icon: icon.trim() } : rest;
  });
