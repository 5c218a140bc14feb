// Image and recording records for the tests of the folder mirror.
import type { ImageRecord, MediaRecord } from '../model/registryRecords';

export const imageOf = (id: string, caseId: string | null): ImageRecord => ({
  id,
  caseId,
  blob: new Blob([new Uint8Array([137, 80, 78, 71])]),
  mime: 'image/png',
  width: 1,
  height: 1,
  name: `${id}.png`,
  createdAt: 1,
});

export const mediaOf = (id: string, caseId: string): MediaRecord => ({
  id,
  caseId,
  kind: 'audio',
  mime: 'audio/mpeg',
  name: `${id}.mp3`,
  size: 3,
  duration: 1,
  posterImageId: null,
  createdAt: 1,
});
