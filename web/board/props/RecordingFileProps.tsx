// The stored file of a recording: its name, size and length, whether it is
// missing, and (in the desktop host) showing it in the file manager.
import type { RecordingFile } from '../../cards/useRecordingFile';
import { formatFileSize } from '../../media/fileSize';
import { formatMomentTime } from '../../media/moments';
import { useStorageBackend } from '../../model/storageBackendStore';
import { MISSING_RECORDING_TEXT } from '../player/FileRecordingPlayer';
import { revealRecording } from '../player/revealRecording';

export function RecordingFileProps({ file }: { file: RecordingFile }) {
  const hasDesktop = useStorageBackend((state) => state.api !== null);
  const { rec, missing } = file;
  const missingLine = missing && <p className="field-error">{MISSING_RECORDING_TEXT}</p>;
  if (rec === null) return missingLine || null;
  const meta = [formatFileSize(rec.size), ...(rec.duration > 0 ? [formatMomentTime(rec.duration)] : [])].join(' · ');
  return (
    <>
      <p className="props-title">{rec.name}</p>
      <p className="recording-meta">{meta}</p>
      {missingLine}
      {hasDesktop && (
        <div className="props-actions">
          <button type="button" onClick={() => void revealRecording(rec)}>
            Pokaż w folderze
          </button>
        </div>
      )}
    </>
  );
}
