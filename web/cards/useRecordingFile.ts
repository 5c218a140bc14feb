// The media record of a recording card and whether its file is there: in
// the desktop host the case folder is asked, in a browser the record holds
// the bytes. Each read counts with the image-load counter, so a PNG export
// waits for the card to know its look.
import { useEffect, useState } from 'react';
import { beginImageLoad } from '../maps/imageLoads';
import { useMediaVersion } from '../model/objectUrls';
import { dbGetMedia } from '../model/persistence';
import type { MediaRecord } from '../model/registryRecords';
import { storageBackendStore } from '../model/storageBackendStore';

export async function hasRecordingFile(record: MediaRecord): Promise<boolean> {
  const api = storageBackendStore.getState().api;
  if (api === null) return record.blob !== undefined && record.blob !== null;
  try {
    return await api.hasMediaFile(record);
  } catch {
    return false;
  }
}

export interface RecordingFile {
  rec: MediaRecord | null;
  missing: boolean;
}

const UNKNOWN: RecordingFile = { rec: null, missing: false };

/** The record and whether its file is missing; unknown (no record, not missing) until the first answer for the id. */
export function useRecordingFile(mediaId: string | undefined): RecordingFile {
  const version = useMediaVersion();
  const [answer, setAnswer] = useState<{ id: string; file: RecordingFile } | null>(null);

  useEffect(() => {
    if (mediaId === undefined) return undefined;
    let current = true;
    const release = beginImageLoad();
    void (async () => {
      let rec: MediaRecord | null;
      try {
        rec = (await dbGetMedia(mediaId)) ?? null;
      } catch {
        rec = null;
      }
      const missing = rec === null || !(await hasRecordingFile(rec));
      if (current) setAnswer({ id: mediaId, file: { rec, missing } });
      // The card draws its look in the render this causes; the export waits for that.
      setTimeout(release, 0);
    })();
    return () => {
      current = false;
      release();
    };
  }, [mediaId, version]);

  return mediaId !== undefined && answer !== null && answer.id === mediaId ? answer.file : UNKNOWN;
}
