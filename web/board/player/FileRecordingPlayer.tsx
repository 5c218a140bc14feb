// The player of a stored recording: the media element on the address of its
// file, or why there is none, beside the moments with seeking.
import { useEffect, useRef, useState } from 'react';
import type { RecordingElement, RecordingMoment } from '../../model/boardRecords';
import { resolveMediaUrl } from '../../model/mediaFiles';
import type { MediaRecord } from '../../model/registryRecords';
import { useStorageBackend } from '../../model/storageBackendStore';
import { MomentsEditor } from './MomentsEditor';
import { revealRecording } from './revealRecording';

export const MISSING_RECORDING_TEXT = 'Brak pliku nagrania';
export const UNPLAYABLE_RECORDING_TEXT = 'Nie można odtworzyć tego pliku w aplikacji';

export interface FileRecordingPlayerProps {
  el: RecordingElement;
  rec: MediaRecord | null;
  missing: boolean;
  onMoments: (moments: RecordingMoment[]) => void;
}

/** The address of `rec` once it is known: undefined while it is looked up, null when there is none. */
function useRecordingUrl(rec: MediaRecord | null): string | null | undefined {
  const [resolved, setResolved] = useState<{ rec: MediaRecord; url: string | null } | null>(null);
  useEffect(() => {
    if (rec === null) return undefined;
    let current = true;
    resolveMediaUrl(rec)
      .catch((failure: unknown) => {
        console.warn('Nie udało się odczytać pliku nagrania', failure);
        return null;
      })
      // An address for an earlier record, or after the player closed, is dropped.
      .then((url) => current && setResolved({ rec, url }));
    return () => {
      current = false;
    };
  }, [rec]);
  return rec !== null && resolved?.rec === rec ? resolved.url : undefined;
}

export function FileRecordingPlayer({ el, rec, missing, onMoments }: FileRecordingPlayerProps) {
  const url = useRecordingUrl(rec);
  const hasDesktop = useStorageBackend((state) => state.api !== null);
  // The record whose playback failed: another record starts without the error.
  const [failedRec, setFailedRec] = useState<MediaRecord | null>(null);
  const [time, setTime] = useState(0);
  const media = useRef<HTMLVideoElement & HTMLAudioElement>(null);

  let body;
  const isPlaying = !missing && url !== null && !(rec !== null && failedRec === rec) && url !== undefined;
  if (missing || url === null) {
    body = <p className="player-missing">{MISSING_RECORDING_TEXT}</p>;
  } else if (rec !== null && failedRec === rec) {
    body = (
      <div className="player-missing" role="alert">
        <p>{UNPLAYABLE_RECORDING_TEXT}</p>
        {hasDesktop && (
          <button type="button" onClick={() => void revealRecording(rec)}>
            Pokaż w folderze
          </button>
        )}
      </div>
    );
  } else if (url === undefined || rec === null) {
    body = <p className="player-missing">Wczytywanie…</p>;
  } else {
    const Media = rec.kind === 'video' ? 'video' : 'audio';
    const report = () => setTime(media.current?.currentTime ?? 0);
    body = (
      <Media
        ref={media}
        className={rec.kind === 'video' ? 'player-video' : 'player-audio'}
        src={url}
        controls
        preload="metadata"
        aria-label={el.title}
        onTimeUpdate={report}
        onSeeked={report}
        onError={() => setFailedRec(rec)}
      />
    );
  }

  const seek = (seconds: number) => {
    const element = media.current;
    if (!element) return;
    element.currentTime = seconds;
    // A refused start (the page may not play yet) leaves the position set, which is all the user asked for.
    element.play()?.catch(() => undefined);
  };

  return (
    <>
      <div className="player-media">{body}</div>
      <div className="player-moments">
        <h3>Momenty</h3>
        <MomentsEditor
          moments={el.moments}
          onChange={onMoments}
          currentTime={isPlaying ? time : undefined}
          onSeek={isPlaying ? seek : undefined}
        />
      </div>
    </>
  );
}
