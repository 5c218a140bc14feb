// The modal frame every record dialog shares: the backdrop, the keys, the
// focus trap and the action row. A fresh record is discarded by "Anuluj",
// Escape and the backdrop; an existing one is closed by them.
import { useRef, type ReactNode } from 'react';
import { backdropPress } from '../../ui/backdropPress';
import { useConfirm } from '../../ui/ConfirmProvider';
import { useEscapeCloses } from '../../ui/useEscapeCloses';
import { useFocusTrap } from '../../ui/useFocusTrap';
import type { FreshDraft } from '../recordDialogStores';
import { deleteRecord, discardDraft } from './discardDraft';
import { enterSubmits } from './enterSubmits';
import { RECORD_KINDS, type RecordKind } from './recordKinds';

export interface RecordDialogFrameProps {
  kind: RecordKind;
  /** The record shown. */
  id: string;
  fresh: FreshDraft | null;
  /** Buttons between the first action and the closing one. */
  middleActions?: ReactNode;
  /** The form. */
  children?: ReactNode;
}

export function RecordDialogFrame({ kind, id, fresh, middleActions, children }: RecordDialogFrameProps) {
  const info = RECORD_KINDS[kind];
  const confirm = useConfirm();
  const dialog = useRef<HTMLDivElement | null>(null);
  useFocusTrap(dialog);

  const close = info.close;
  const cancel = () => {
    if (fresh) void discardDraft(kind, id, fresh, confirm);
    else close();
  };
  // Escape closes the topmost dialog, unless something inside has taken it.
  useEscapeCloses(dialog, cancel);

  return (
    <div className="modal-backdrop" {...backdropPress(cancel)}>
      <div
        ref={dialog}
        className={`modal ${info.className}`}
        role="dialog"
        aria-modal="true"
        aria-label={info.title}
        onKeyDown={enterSubmits(close)}
      >
        <h2>{info.title}</h2>
        {children}
        <div className="modal-actions">
          {fresh ? (
            <button type="button" onClick={cancel}>
              Anuluj
            </button>
          ) : (
            <button type="button" className="danger" onClick={() => void deleteRecord(kind, id, confirm)}>
              {info.deleteLabel}
            </button>
          )}
          {middleActions}
          {fresh ? (
            <button type="button" className="primary" onClick={close}>
              Dodaj
            </button>
          ) : (
            <button type="button" onClick={close}>
              Zamknij
            </button>
          )}
        </div>
      </div>
    </div>
  );
}
