// A small audio recording record for tests of the media files and their hooks.
import type { MediaRecord } from './registryRecords';

/** A three-byte, one-second audio recording of case `c`, with the patch over it. */
export const audioRecord = (id: string, patch: Partial<MediaRecord> = {}): MediaRecord => ({
  id,
  caseId: 'c',
  kind: 'audio',
  mime: 'audio/mpeg',
  name: 'a.mp3',
  size: 3,
  duration: 1,
  posterImageId: null,
  createdAt: 1,
  ...patch,
});
