// Image and recording entries of the archive, their case-folder forms, and
// settings records.
import { z } from 'zod';
import { MAX_MEDIA_MIME_LENGTH } from '../model/limits';
import type { ImageMime } from '../model/registryRecords';
import { IMAGE_MIME_TYPES } from '../media/imageMimeTypes';
import { finiteNumber, idText, nameText, text } from '../model/schemaRules';

const imageMimes = IMAGE_MIME_TYPES as unknown as readonly [ImageMime, ...ImageMime[]];

/** "<folder>/" and a name without any path separator. */
function entryFile(folder: string) {
  return z.string().refine((file) => file.startsWith(`${folder}/`) && /^[^/\\]+$/.test(file.slice(folder.length + 1)));
}

const imageFields = {
  id: idText,
  caseId: idText.nullable(),
  mime: z.enum(imageMimes),
  width: finiteNumber,
  height: finiteNumber,
  name: text,
};

export const imageSchema = z.looseObject({ ...imageFields, file: entryFile('images') });

/** An image record file of the case folder: no `file`, a creation time when it has one. */
export const folderImageSchema = z.looseObject({ ...imageFields, createdAt: finiteNumber.optional() });

const mediaMime = z
  .string()
  .max(MAX_MEDIA_MIME_LENGTH)
  .regex(/^(video|audio)\/[A-Za-z0-9_.+-]+$/);

const mediaFields = {
  id: idText,
  caseId: idText,
  kind: z.enum(['video', 'audio']),
  mime: mediaMime,
  name: nameText,
  size: finiteNumber.min(0),
  duration: finiteNumber.min(0),
  width: finiteNumber.optional(),
  height: finiteNumber.optional(),
  posterImageId: idText.nullable(),
  createdAt: finiteNumber,
};

export const mediaSchema = z.looseObject({ ...mediaFields, file: entryFile('media').optional() });

/** A recording record file of the case folder: no `file`. */
export const folderMediaSchema = z.looseObject(mediaFields);

/** A settings file: a non-empty key and any JSON value; nothing else is kept. */
export const settingsRecordSchema = z.object({ key: z.string().min(1), value: z.unknown() });
