// A recording of the recordings drawer: video or sound, its name, length and
// size; it drags as the recording.
import type { MediaRecord } from '../model/registryRecords';
import { formatFileSize } from '../media/fileSize';
import { formatMomentTime } from '../media/moments';
import { insertLibraryRecording } from '../registry/libraryInsert';
import { DND_RECORDING, startLibraryDrag } from '../ui/dragTypes';
import { ICONS } from '../ui/icons';
import { InsertButton } from './InsertButton';
import { insertAtViewCenter } from './insertAtViewCenter';

/** The length (when known) and the size, joined by a middle dot. */
export function recordingMetaText(rec: Pick<MediaRecord, 'duration' | 'size'>): string {
  const parts = rec.duration > 0 ? [formatMomentTime(rec.duration)] : [];
  return [...parts, formatFileSize(rec.size)].join(' · ');
}

export function LibraryRecordingItem({ rec, canInsert }: { rec: MediaRecord; canInsert: boolean }) {
  const isVideo = rec.kind === 'video';
  const kindLabel = isVideo ? 'Wideo' : 'Dźwięk';
  const Icon = isVideo ? ICONS.recordings : ICONS.audio;
  return (
    <li className="lib-person" draggable onDragStart={(drag) => startLibraryDrag(drag.dataTransfer, DND_RECORDING, rec.id)}>
      <span className="lib-place-icon" role="img" aria-label={kindLabel} title={kindLabel}>
        <Icon size={18} stroke={1.75} aria-hidden="true" />
      </span>
      <span className="lib-person-text">
        <span className="lib-name" title={rec.name}>
          {rec.name}
        </span>
        <small>{recordingMetaText(rec)}</small>
      </span>
      <InsertButton
        label={`Wstaw nagranie ${rec.name}`}
        disabled={!canInsert}
        onInsert={() => insertAtViewCenter(insertLibraryRecording, rec.id)}
      />
    </li>
  );
}
