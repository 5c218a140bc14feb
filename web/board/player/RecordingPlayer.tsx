// The recording player: a modal dialog with the card's title and event, its
// media or link, and its moments.
import { useEffect, useRef } from 'react';
import { createPortal } from 'react-dom';
import { useRecordingFile } from '../../cards/useRecordingFile';
import type { RecordingElement, RecordingMoment } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import { closeRecordingPlayer } from '../../library/recordingPlayerStore';
import { useCaseEvents } from '../../registry/caseEventsStore';
import { eventDisplayTitle } from '../../registry/eventDisplayTitle';
import { formatEventWhen } from '../../registry/formatWhen';
import { backdropPress } from '../../ui/backdropPress';
import { useEscapeCloses } from '../../ui/useEscapeCloses';
import { useFocusTrap } from '../../ui/useFocusTrap';
import { FileRecordingPlayer } from './FileRecordingPlayer';
import { LinkRecordingPlayer } from './LinkRecordingPlayer';
import { patchMoments } from './momentsPatch';

export interface RecordingPlayerProps {
  el: RecordingElement;
  /** The board the card lies on: the moments are written there. */
  boardId: string;
}

export function RecordingPlayer({ el, boardId }: RecordingPlayerProps) {
  const dialog = useRef<HTMLDivElement | null>(null);
  const closeButton = useRef<HTMLButtonElement | null>(null);
  const file = useRecordingFile(el.url === undefined ? el.mediaId : undefined);
  const event = useCaseEvents((state) => (el.eventId === undefined ? undefined : getOwn(state.events, el.eventId)));
  useFocusTrap(dialog);

  useEffect(() => {
    closeButton.current?.focus();
  }, []);

  useEscapeCloses(dialog, closeRecordingPlayer);

  const onMoments = (moments: RecordingMoment[]) => patchMoments(boardId, el.id, moments);

  return createPortal(
    <div className="modal-backdrop" {...backdropPress(closeRecordingPlayer)}>
      <div
        ref={dialog}
        className="modal recording-player"
        role="dialog"
        aria-modal="true"
        aria-label={`Nagranie: ${el.title}`}
      >
        <div className="player-head">
          <div>
            <h2>{el.title || 'Nagranie'}</h2>
            {event && (
              <p className="player-event">
                📅 {formatEventWhen(event)} — {eventDisplayTitle(event)}
              </p>
            )}
          </div>
          <button
            ref={closeButton}
            type="button"
            className="player-close"
            aria-label="Zamknij odtwarzacz"
            title="Zamknij (Esc)"
            onClick={closeRecordingPlayer}
          >
            ×
          </button>
        </div>
        <div className="player-body">
          {el.url === undefined ? (
            <FileRecordingPlayer el={el} rec={file.rec} missing={file.missing} onMoments={onMoments} />
          ) : (
            <LinkRecordingPlayer el={el} url={el.url} onMoments={onMoments} />
          )}
        </div>
      </div>
    </div>,
    document.body,
  );
}
