// The recording insert dialog: files chosen from the disk or a pasted video
// link become recording cards centred on the dialog's point.
import { useId, useRef, useState, type ChangeEvent, type FormEvent } from 'react';
import { createPortal } from 'react-dom';
import type { Point } from '../model/boardRecords';
import { getOwn } from '../model/recordHelpers';
import { viewportCenter } from '../model/stageSize';
import { workspaceStore } from '../model/workspaceStore';
import { MEDIA_ACCEPT } from '../media/mediaTypes';
import { insertVideoLink } from '../library/recordingCards';
import { backdropPress } from '../ui/backdropPress';
import { useEscapeCloses } from '../ui/useEscapeCloses';
import { useFocusTrap } from '../ui/useFocusTrap';
import { importBoardRecordings } from './boardMediaImport';
import { closeRecordingInsert, recordingInsertStore } from './recordingInsertStore';

const TITLE = 'Nagranie';
export const RECORDING_LINK_ERROR = 'To nie jest adres nagrania (musi zaczynać się od http:// lub https://).';
const LINK_ERROR_ID = 'recording-link-error';

/** The dialog's point, else the centre of the active board's view; null without a board. */
function insertionPoint(): Point | null {
  const { boards, activeBoardId } = workspaceStore.getState();
  const board = getOwn(boards, activeBoardId);
  if (!board) return null;
  return recordingInsertStore.getState().at ?? viewportCenter(board.viewport);
}

export function RecordingInsertDialog() {
  const [link, setLink] = useState('');
  const [isLinkRefused, setLinkRefused] = useState(false);
  const dialog = useRef<HTMLDivElement | null>(null);
  const fileInput = useRef<HTMLInputElement | null>(null);
  const linkId = useId();
  useFocusTrap(dialog);

  useEscapeCloses(dialog, closeRecordingInsert);

  const onFiles = (event: ChangeEvent<HTMLInputElement>) => {
    const files = Array.from(event.currentTarget.files ?? []);
    // Cleared at once, so that the same file can be chosen again.
    event.currentTarget.value = '';
    const point = insertionPoint();
    if (point === null || files.length === 0) return;
    closeRecordingInsert();
    void importBoardRecordings(files, point, true);
  };

  const onSubmit = (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    const point = insertionPoint();
    if (point === null || link.trim() === '') return;
    if (insertVideoLink(link, point, true)) closeRecordingInsert();
    else setLinkRefused(true);
  };

  const backdrop = backdropPress(closeRecordingInsert);

  return createPortal(
    <div className="modal-backdrop" {...backdrop}>
      <div ref={dialog} className="modal recording-insert" role="dialog" aria-modal="true" aria-label={TITLE}>
        <h2>{TITLE}</h2>
        <p>Plik wideo lub dźwięku z dysku albo link do nagrania (YouTube, Twitch, Streamable, Kick…).</p>
        <button type="button" className="recording-pick" onClick={() => fileInput.current?.click()}>
          Wybierz plik z dysku
        </button>
        <input
          ref={fileInput}
          type="file"
          hidden
          multiple
          accept={MEDIA_ACCEPT}
          data-testid="recording-input"
          onChange={onFiles}
        />
        <form className="recording-link" noValidate onSubmit={onSubmit}>
          <label htmlFor={linkId}>Wklej link</label>
          <div className="recording-link-row">
            <input
              id={linkId}
              type="url"
              placeholder="https://…"
              autoComplete="off"
              value={link}
              aria-invalid={isLinkRefused || undefined}
              aria-describedby={isLinkRefused ? LINK_ERROR_ID : undefined}
              onChange={(event) => {
                setLink(event.target.value);
                setLinkRefused(false);
              }}
            />
            <button type="submit" className="primary" disabled={link.trim() === ''}>
              Dodaj
            </button>
          </div>
          {isLinkRefused && (
            <p id={LINK_ERROR_ID} className="field-error" role="alert">
              {RECORDING_LINK_ERROR}
            </p>
          )}
        </form>
        <div className="modal-actions">
          <button type="button" onClick={closeRecordingInsert}>
            Anuluj
          </button>
        </div>
      </div>
    </div>,
    document.body,
  );
}
